#include "console/block_writer.h"

#include "platform/fd_io.h"
#include "console/terminal_policy.h"

#include <signal.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>

namespace vt {

namespace {

// The coarse clock is read on every piece of output: it costs a few
// nanoseconds where the precise one costs tens, once per hit line.
std::int64_t now_ns()
{
#ifdef CLOCK_MONOTONIC_COARSE
    constexpr clockid_t clock = CLOCK_MONOTONIC_COARSE;
#else
    constexpr clockid_t clock = CLOCK_MONOTONIC;
#endif
    timespec now = {};
    clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// A regular file or a disk takes every write at once; anything else may
// leave a write waiting as long as its reader likes.
bool may_wait(int fd)
{
    struct stat status = {};
    return fstat(fd, &status) != 0 || !(S_ISREG(status.st_mode) || S_ISBLK(status.st_mode));
}

// Signals held for the few microseconds of one write that cannot wait, so
// that a signal end knows exactly what went out: nothing is written twice.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &saved_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_;
};

}  // namespace

BlockWriter::BlockWriter(int fd)
    : fd_(fd), writes_may_wait_(may_wait(fd)), block_(new char[block_size])
{
    pending_.bytes = block_.get();
}

char* BlockWriter::room(std::size_t need)
{
    if (error_ == 0 && room_left() < need)
        write_out();
    return error_ == 0 ? block_.get() + pending_.end.load(std::memory_order_relaxed) : nullptr;
}

void BlockWriter::added(std::size_t count)
{
    std::size_t end = pending_.end.load(std::memory_order_relaxed);
    bool was_empty = end == pending_.begin.load(std::memory_order_relaxed);
    // Release: a signal end that sees the new end sees the bytes too.
    pending_.end.store(end + count, std::memory_order_release);
    std::int64_t now = now_ns();
    if (was_empty)
        oldest_ns_ = now;
    else if (waited_long_enough(now))
        write_out();
}

void BlockWriter::flush_if_waited()
{
    bool empty = pending_.end.load(std::memory_order_relaxed) == 0;
    if (error_ == 0 && !empty && waited_long_enough(now_ns()))
        write_out();
}

bool BlockWriter::waited_long_enough(std::int64_t now) const
{
    return now - oldest_ns_ >= policy::flush_interval_ns;
}

bool BlockWriter::flush()
{
    if (error_ == 0 && pending_.begin.load() < pending_.end.load())
        write_out();
    return error_ == 0;
}

bool BlockWriter::write_out()
{
    std::size_t begin = pending_.begin.load(std::memory_order_relaxed);
    const std::size_t end = pending_.end.load(std::memory_order_relaxed);
    while (begin < end) {
        ssize_t written;
        if (writes_may_wait_) {
            pending_.writing.store(true);
            written = write_some(fd_, block_.get() + begin, end - begin);
            pending_.writing.store(false);
        } else {
            SignalsHeld held;
            written = write_some(fd_, block_.get() + begin, end - begin);
            if (written > 0)
                pending_.begin.store(begin + static_cast<std::size_t>(written));
            else
                error_ = errno;
        }
        if (written < 0) {
            if (error_ == 0)
                error_ = errno;
            break;
        }
        begin += static_cast<std::size_t>(written);
        pending_.begin.store(begin);
    }
    // Empty in this order: at no point does begin stand before end with
    // bytes between them that were written already.
    pending_.end.store(0);
    pending_.begin.store(0);
    return error_ == 0;
}

}  // namespace vt
