#include "platform/fd_io.h"

#include <fcntl.h>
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
        ssize_t written = write_some(fd, bytes, length);
        if (written < 0)
            return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

ssize_t write_some(int fd, const char* bytes, std::size_t length)
{
    for (;;) {
        ssize_t written = write(fd, bytes, length);
        if (written > 0)
            return written;
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && would_block() && wait_for(fd, POLLOUT, -1) > 0)
            continue;
        // A write that takes nothing and names no error would be tried for ever.
        if (written == 0)
            errno = EIO;
        return -1;
    }
}

std::size_t write_at_once(int fd, const char* bytes, std::size_t length)
{
    // Non-blocking for this attempt only: the flag belongs to the open file,
    // which the shell shares.
    int flags = fcntl(fd, F_GETFL);
    bool made_non_blocking = flags >= 0 && (flags & O_NONBLOCK) == 0 &&
                             fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
    if (flags < 0 || ((flags & O_NONBLOCK) == 0 && !made_non_blocking))
        return 0;   // it could wait: better nothing than a hang
    std::size_t done = 0;
    while (done < length) {
        ssize_t written = write(fd, bytes + done, length - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    if (made_non_blocking)
        fcntl(fd, F_SETFL, flags);
    return done;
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

void widen_pipe(int fd, int bytes)
{
#ifdef F_SETPIPE_SZ
    int room = ::fcntl(fd, F_GETPIPE_SZ);
    if (room >= 0 && room < bytes)
        ::fcntl(fd, F_SETPIPE_SZ, bytes);
#else
    (void)fd;
    (void)bytes;
#endif
}

}  // namespace vt
