#include "console/fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace vt {

namespace {

bool would_block() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// 1 when fd is ready for events (or has an error or hang-up to report), 0
// when the time ran out, -1 when poll itself fails.
int wait_for(int fd, short events, int milliseconds)
{
    pollfd entry = {fd, events, 0};
    for (;;) {
        int ready = poll(&entry, 1, milliseconds);
        if (ready >= 0)
            return ready > 0 ? 1 : 0;
        if (errno != EINTR)
            return -1;
    }
}

}  // namespace

bool write_all(int fd, const char* bytes, std::size_t length)
{
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && would_block() && wait_for(fd, POLLOUT, -1) > 0)
            continue;
        return false;
    }
    return true;
}

ssize_t read_some(int fd, unsigned char* buffer, std::size_t room)
{
    for (;;) {
        ssize_t count = read(fd, buffer, room);
        if (count >= 0)
            return count;
        if (errno == EINTR)
            continue;
        if (would_block() && wait_for(fd, POLLIN, -1) > 0)
            continue;
        return -1;
    }
}

bool readable_within(int fd, int milliseconds)
{
    // A failing poll counts as ready: the read that follows reports it.
    return wait_for(fd, POLLIN, milliseconds) != 0;
}

}  // namespace vt
