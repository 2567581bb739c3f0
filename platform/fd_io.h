// Reads and writes on file descriptors that ride over interruptions: EINTR
// is retried, partial writes are continued, a descriptor in non-blocking
// mode is waited for; any other failure goes back to the caller. All of them
// are async-signal-safe.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace vt {

// Writes all length bytes; false when the descriptor fails (EIO, EPIPE).
bool write_all(int fd, const char* bytes, std::size_t length);

// One write's worth of at most length bytes: the count written, at least
// one, or -1 with errno when the descriptor fails.
ssize_t write_some(int fd, const char* bytes, std::size_t length);

// Writes what fd takes at once, never waiting for room: for an ending that
// must not hang on a terminal nobody reads. Returns the bytes written.
std::size_t write_at_once(int fd, const char* bytes, std::size_t length);

// Reads what is there, at least one byte, up to room; 0 at the end of the
// input, -1 when it fails.
ssize_t read_some(int fd, unsigned char* buffer, std::size_t room);

// Whether fd has a byte, an end or an error to give within milliseconds.
bool readable_within(int fd, int milliseconds);

// Gives the pipe that fd writes to room for bytes, where it has less and the
// system allows it, so that a long output goes through in few turns of the
// reader and the writer, each waiting for the other; nothing for a
// descriptor that is no pipe.
void widen_pipe(int fd, int bytes);

}  // namespace vt
