#include "console/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vt {

Files::~Files()
{
    fclose(&slot_);
}

File* Files::fopen(const char* name, const char* mode)
{
    if (slot_.fd_ >= 0)
        return nullptr;
    bool text = std::strchr(mode, 'b') == nullptr;
    // O_NONBLOCK so that a FIFO under the name cannot hang the open; only
    // regular files are read.
    int fd = ::openat(dir_, name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    slot_.fd_ = fd;
    slot_.text_ = text;
    slot_.ended_ = false;
    slot_.held_cr_ = false;
    slot_.pos_ = slot_.end_ = 0;
    return &slot_;
}

void Files::fclose(File* file)
{
    if (file == nullptr || file->fd_ < 0)
        return;
    ::close(file->fd_);
    file->fd_ = -1;
    file->pos_ = file->end_ = 0;
}

int File::refill()
{
    while (!ended_) {
        // Byte 0 is kept free for a CR held back from the previous read.
        ssize_t got;
        do
            got = ::read(fd_, buf_ + 1, buffer_size);
        while (got < 0 && errno == EINTR);
        if (got <= 0) {
            ended_ = true;
            if (held_cr_) {
                held_cr_ = false;
                buf_[0] = '\r';
                pos_ = 0;
                end_ = 1;
                break;
            }
            return file_eof;
        }
        std::size_t count = static_cast<std::size_t>(got);
        if (!text_) {
            pos_ = 1;
            end_ = 1 + count;
            break;
        }
        std::size_t start = 1;
        if (held_cr_) {
            held_cr_ = false;
            buf_[0] = '\r';
            start = 0;
            ++count;
        }
        pos_ = start;
        end_ = translate_text(start, count);
        if (end_ > pos_)
            break;
    }
    if (pos_ >= end_)
        return file_eof;
    return buf_[pos_++];
}

// Folds CR LF into LF and cuts at the first 0x1A, in place; a CR at the very
// end is held back until the next read shows what follows it.
std::size_t File::translate_text(std::size_t start, std::size_t count)
{
    unsigned char* data = buf_ + start;
    unsigned char* stop = static_cast<unsigned char*>(std::memchr(data, 0x1A, count));
    if (stop != nullptr) {
        count = static_cast<std::size_t>(stop - data);
        // Whatever follows the 0x1A is dropped, and refill reads no further block until a seek.
        ended_ = true;
    }
    unsigned char* cr = static_cast<unsigned char*>(std::memchr(data, '\r', count));
    if (cr == nullptr)
        return start + count;
    // The bytes before the first CR already stand in place. From there out stays at or behind in,
    // so no byte is overwritten before it has been read.
    std::size_t out = static_cast<std::size_t>(cr - data);
    for (std::size_t in = out; in < count; ++in) {
        unsigned char byte = data[in];
        if (byte == '\r') {
            if (in + 1 == count) {
                // Here ended_ means that a 0x1A came right after this CR; no LF can follow, so the
                // CR is kept as a byte.
                if (!ended_) {
                    held_cr_ = true;
                    break;
                }
            } else if (data[in + 1] == '\n') {
                continue;
            }
        }
        data[out++] = byte;
    }
    // An index into buf_, not a length: "ab\r\ncd" at start 1 shrinks from six bytes to five and
    // returns 6.
    return start + out;
}

}  // namespace vt
