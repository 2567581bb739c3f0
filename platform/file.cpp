/*
 * Opens regular files by name, with a second folder for missing names, and reads them through one
 * buffer. Files owns the single File slot, which fopen resets and fclose frees for the next open.
 * Bytes are handed out between next_ and end_; when these meet, refill reads another block and, in
 * text mode, has translate_text rewrite it in place. State carried between blocks, the held CR and
 * the end mark, lasts until a seek or a new fopen.
 */
#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vt {

// O_NONBLOCK so that a FIFO under the name cannot hang the open; only
// regular files are read.
int open_regular_file(int directory_fd, const char* name)
{
    int fd = ::openat(directory_fd, name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (error != 0) {
        ::close(fd);
        // Set again after close, which may overwrite errno.
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// fclose does nothing for a closed slot, so this holds whether or not a file is still open.
Files::~Files()
{
    fclose(&slot_);
    if (fallback_ >= 0)
        ::close(fallback_);
}

File* Files::fopen(const char* name, const char* mode)
{
    if (slot_.fd_ >= 0) {
        errno = EMFILE;
        return nullptr;
    }
    bool text = std::strchr(mode, 'b') == nullptr;
    int fd = open_regular_file(dir_, name);
    // Only ENOENT leads to the fallback: a folder or an unreadable file of that name in the first
    // folder fails the open.
    if (fd < 0 && errno == ENOENT && fallback_ >= 0)
        fd = open_regular_file(fallback_, name);
    if (fd < 0)
        return nullptr;
    slot_.fd_ = fd;
    slot_.text_ = text;
    slot_.ended_ = false;
    slot_.held_cr_ = false;
    slot_.read_error_ = 0;
    // An empty window makes the first getc go to refill.
    slot_.next_ = slot_.end_ = nullptr;
    slot_.observer_ = nullptr;
    slot_.read_size_ = File::buffer_size;
    return &slot_;
}

Files::Folder Files::folder_of(const char* name) const
{
    int fd = open_regular_file(dir_, name);
    if (fd >= 0) {
        ::close(fd);
        return Folder::first;
    }
    if (errno != ENOENT || fallback_ < 0)
        return Folder::none;
    fd = open_regular_file(fallback_, name);
    if (fd < 0)
        return Folder::none;
    ::close(fd);
    return Folder::fallback;
}

int Files::open_in(Folder folder, const char* name) const
{
    if (folder == Folder::first)
        return open_regular_file(dir_, name);
    if (folder == Folder::fallback && fallback_ >= 0)
        return open_regular_file(fallback_, name);
    return -1;
}

void Files::fclose(File* file)
{
    if (file == nullptr || file->fd_ < 0)
        return;
    ::close(file->fd_);
    file->fd_ = -1;
    file->next_ = file->end_ = nullptr;
    file->observer_ = nullptr;
}

bool File::seek(long long offset)
{
    // A failed seek returns before any state changes, so reading can go on from the old place.
    if (offset < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        return false;
    next_ = end_ = nullptr;
    ended_ = false;
    held_cr_ = false;
    // A reader that seeks wants a line or a few there, seldom a block.
    read_size_ = read_after_seek;
    return true;
}

// Loads the next block and returns its first byte. It loops because a text block can translate to
// nothing: a read of a lone CR is held back and leaves no byte to hand out.
int File::refill()
{
    std::size_t start = 0;
    std::size_t end = 0;
    bool read_a_block = false;
    while (!ended_) {
        // Byte 0 is kept free for a CR held back from the previous read.
        ssize_t got;
        do
            got = ::read(fd_, buf_ + 1, read_size_);
        while (got < 0 && errno == EINTR);
        // The short read after a seek happens once; a scan that goes on from there gets full
        // blocks.
        read_size_ = buffer_size;
        if (got <= 0) {
            ended_ = true;
            if (got < 0)
                read_error_ = errno;
            // Nothing follows the held CR, so it is a lone one and is handed out as the last byte.
            if (held_cr_) {
                held_cr_ = false;
                buf_[0] = '\r';
                start = 0;
                end = 1;
            }
            break;
        }
        read_a_block = true;
        std::size_t count = static_cast<std::size_t>(got);
        if (!text_) {
            start = 1;
            end = 1 + count;
            break;
        }
        start = 1;
        // The held CR goes just before the new bytes, so a pair split between reads still folds:
        // "ab" CR, then LF "cd", gives "ab" and then LF "cd".
        if (held_cr_) {
            held_cr_ = false;
            buf_[0] = '\r';
            start = 0;
            ++count;
        }
        end = translate_text(start, count);
        if (end > start)
            break;
    }
    next_ = buf_ + start;
    end_ = buf_ + end;
    // Told once the window is set, and once per refill even if several reads were needed.
    if (read_a_block && observer_ != nullptr)
        observer_->block_read();
    if (next_ >= end_)
        return file_eof;
    return *next_++;
}

std::span<const unsigned char> File::buffered()
{
    if (next_ == end_) {
        if (refill() == file_eof)
            return {};
        --next_;  // refill handed out the first byte: it stays buffered
    }
    return {next_, end_};
}

// Folds CR LF into LF and cuts at the first 0x1A, in place; a CR at the very
// end is held back until the next read shows what follows it.
std::size_t File::translate_text(std::size_t start, std::size_t count)
{
    unsigned char* data = buf_ + start;
    unsigned char* stop = static_cast<unsigned char*>(std::memchr(data, 0x1A, count));
    if (stop != nullptr) {
        count = static_cast<std::size_t>(stop - data);
        // With the end marked, a CR just before the 0x1A is kept as a lone CR, not held for a next
        // read.
        ended_ = true;
    }
    unsigned char* cr = static_cast<unsigned char*>(std::memchr(data, '\r', count));
    if (cr == nullptr)
        return start + count;
    // Bytes before the first CR are already in place; from there out never passes in, so the copy
    // overwrites no unread byte.
    std::size_t out = static_cast<std::size_t>(cr - data);
    for (std::size_t in = out; in < count; ++in) {
        unsigned char byte = data[in];
        if (byte == '\r') {
            if (in + 1 == count) {
                if (!ended_) {
                    held_cr_ = true;
                    break;
                }
            } else if (data[in + 1] == '\n') {
                // Only the CR is dropped; the next turn copies the LF.
                continue;
            }
        }
        data[out++] = byte;
    }
    return start + out;
}

}  // namespace vt
