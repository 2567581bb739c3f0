/*
 * Owns one descriptor and reads from it by position, leaving the descriptor's own file offset
 * alone. The size taken at construction bounds each read. A move leaves -1 and 0 behind, so the
 * source neither closes the descriptor nor reads.
 */
#include "dictionary/read_at.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vt {

ReadAt::ReadAt(int fd) : fd_(fd)
{
    struct stat info;
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && info.st_size > 0)
        size_ = static_cast<std::size_t>(info.st_size);
}

ReadAt::~ReadAt()
{
    if (fd_ >= 0)
        ::close(fd_);
}

ReadAt::ReadAt(ReadAt&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0))
{
}

ReadAt& ReadAt::operator=(ReadAt&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

bool ReadAt::changed() const
{
    struct stat info;
    return fd_ >= 0 && (::fstat(fd_, &info) != 0 || static_cast<std::size_t>(info.st_size) != size_);
}

void ReadAt::will_need(std::size_t offset, std::size_t length) const
{
    if (fd_ >= 0 && offset < size_)
        ::posix_fadvise(fd_, static_cast<off_t>(offset), static_cast<off_t>(length), POSIX_FADV_WILLNEED);
}

void ReadAt::read(std::size_t offset, std::size_t length, std::string& out) const
{
    out.clear();
    if (offset >= size_)
        return;
    // Subtracting avoids a wrap in offset + length: with size 100, offset 90 and length 50, 10
    // bytes remain.
    if (length > size_ - offset)
        length = size_ - offset;
    out.resize(length);
    std::size_t got = 0;
    while (got < length) {
        ssize_t n = ::pread(fd_, out.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        // A short read goes round again from got; 0 means the file now ends earlier.
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // Drops the zero bytes the first resize left beyond what was read.
    out.resize(got);
}

}  // namespace vt
