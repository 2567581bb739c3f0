#include "console/terminal_mode.h"

#include "platform/fd_io.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>

namespace vt {

namespace {

// Every signal that can be caught and whose default action ends the
// process, apart from the real-time ones, which all do and are added by
// number at run time.
constexpr int ending_signals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT,
    SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGTRAP, SIGSYS, SIGPROF, SIGVTALRM,
    SIGSEGV, SIGBUS, SIGFPE, SIGILL,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGIO
    SIGIO,
#endif
};

// Calls fn for every signal that ends the process by default.
template <class Fn>
void for_each_ending_signal(Fn fn)
{
    for (int signal_number : ending_signals)
        fn(signal_number);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        fn(signal_number);
#endif
}

// Signals that stop the process: the terminal is given back while it is
// stopped. A resized window leaves the screen to be drawn anew.
constexpr int stopping_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::size_t stopping_count = std::size(stopping_signals);

// What the signal handlers need to give the terminal back; it lives for the
// whole run, as the handlers do.
struct HeldTerminal {
    int in_fd = -1;
    int out_fd = -1;
    bool raw_input = false;
    bool terminal_output = false;
    std::string_view tail;   // for a terminal output, at a signal's end
    termios found = {};
    termios raw = {};
    const PendingOutput* pending = nullptr;
    struct sigaction previous_ending[NSIG] = {};
    bool replaced[NSIG] = {};
    struct sigaction previous_continue = {};
    struct sigaction previous_stopping[stopping_count] = {};
    struct sigaction previous_resize = {};
    int redraw_pipe[2] = {-1, -1};   // the handlers wake the key wait through it
    bool screen_handlers = false;    // stop, continue and resize: only with a terminal
    bool handlers_installed = false;
};

HeldTerminal held;
std::atomic<bool> holding{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handlers read it");
std::atomic<bool> redraw_wanted{false};
std::atomic<unsigned> continues{0};   // SIGCONTs seen: a stop that happened ends in one

// The clear that takes the screen's colours again, for a stop that does not
// happen. Two copies: the one in use stays whole while the other is written,
// whenever the handler comes.
struct ScreenReturn {
    char bytes[2][screen_return_max];
    std::size_t length[2] = {};
    std::atomic<int> live{-1};
};
ScreenReturn screen_return;
static_assert(std::atomic<int>::is_always_lock_free, "the signal handlers read it");

// The few bytes that restore the screen, written without waiting. When the
// terminal does not take them whole, its queue is dropped and they go in
// again, whole: the flush takes the part that went in along with the rest,
// and a tail cut in two would leave half a sequence on the screen.
void write_tail_at_once()
{
    if (!held.terminal_output)
        return;
    const std::string_view tail = held.tail;
    if (write_at_once(held.out_fd, tail.data(), tail.size()) < tail.size()) {
        tcflush(held.out_fd, TCOFLUSH);
        write_at_once(held.out_fd, tail.data(), tail.size());
    }
}

void write_screen_return()
{
    const int live = screen_return.live.load();
    if (held.terminal_output && live >= 0)
        write_at_once(held.out_fd, screen_return.bytes[live], screen_return.length[live]);
}

// The user asked the program to end: nothing here may wait on a terminal
// that does not read. What is pending goes out as far as the terminal takes
// it now, the rest of its queue is dropped, and then the restoring bytes go
// into the emptied queue.
void give_back_at_once()
{
    if (!holding.load())
        return;
    const PendingOutput* pending = held.pending;
    if (pending != nullptr && !pending->writing.load()) {
        std::size_t begin = pending->begin.load();
        std::size_t end = pending->end.load();
        if (begin < end)
            write_at_once(held.out_fd, pending->bytes + begin, end - begin);
    }
    if (held.terminal_output)
        tcflush(held.out_fd, TCOFLUSH);
    if (held.raw_input)
        tcsetattr(held.in_fd, TCSANOW, &held.found);
    write_tail_at_once();
    holding.store(false);
}

extern "C" void end_on_signal(int signal_number)
{
    int saved_errno = errno;
    give_back_at_once();
    // The handler was reset to the default action on entry; raised again,
    // the signal ends the process as soon as this handler returns, with the
    // status (and core dump) it would have had without the console. A fault
    // (SIGSEGV, SIGFPE) that comes back on return ends it the same way.
    raise(signal_number);
    errno = saved_errno;
}

void request_redraw()
{
    redraw_wanted.store(true);
    if (held.redraw_pipe[1] >= 0) {
        char wake = 0;
        // A full pipe already wakes the key wait.
        ssize_t ignored = write(held.redraw_pipe[1], &wake, 1);
        (void)ignored;
    }
}

// Whether this process's group owns the terminal: from the background it
// must leave the modes and the screen to the job that has them.
bool in_foreground()
{
    int fd = held.raw_input ? held.in_fd : held.out_fd;
    return tcgetpgrp(fd) == getpgrp();
}

// The shell may have put the terminal back in its own modes while the
// program was stopped.
extern "C" void resume_on_continue(int)
{
    int saved_errno = errno;
    continues.fetch_add(1);
    if (holding.load() && held.raw_input && in_foreground())
        tcsetattr(held.in_fd, TCSANOW, &held.raw);
    if (holding.load())
        request_redraw();
    errno = saved_errno;
}

// Gives the terminal back as an ending signal does, stops by the signal's
// default action, and takes the terminal again once continued. A stop is no
// end: the output gathered and not yet written stays for the program to
// write once it goes on, and the terminal's queue is kept unless the
// restoring bytes find no room in it. A stop signal to an orphaned process
// group is dropped by the kernel: then the program goes on at once, raw
// again.
extern "C" void stop_on_signal(int signal_number)
{
    int saved_errno = errno;
    const bool given_back = holding.load() && in_foreground();
    if (given_back) {
        if (held.raw_input)
            tcsetattr(held.in_fd, TCSANOW, &held.found);
        write_tail_at_once();
    }
    const unsigned continues_before = continues.load();

    struct sigaction ours = {};
    struct sigaction stop = {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(signal_number, &stop, &ours);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    raise(signal_number);
    // Blocked while its handler runs, the signal stops the process here.
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    sigaction(signal_number, &ours, nullptr);
    // No SIGCONT came, so the stop did not happen: the output goes on at
    // once, on a screen the tail cleared in the terminal's default colours.
    if (given_back && continues.load() == continues_before)
        write_screen_return();

    if (holding.load() && held.raw_input && in_foreground())
        tcsetattr(held.in_fd, TCSANOW, &held.raw);
    if (holding.load())
        request_redraw();
    errno = saved_errno;
}

extern "C" void redraw_on_resize(int)
{
    int saved_errno = errno;
    if (holding.load())
        request_redraw();
    errno = saved_errno;
}

void install_screen_handlers()
{
    if (pipe2(held.redraw_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        held.redraw_pipe[0] = held.redraw_pipe[1] = -1;

    struct sigaction stop = {};
    stop.sa_handler = stop_on_signal;
    stop.sa_flags = SA_RESTART;
    sigemptyset(&stop.sa_mask);
    for (std::size_t i = 0; i < stopping_count; ++i) {
        sigaction(stopping_signals[i], nullptr, &held.previous_stopping[i]);
        // Ignored at the start (no job control): nothing stops the program.
        if (held.previous_stopping[i].sa_handler != SIG_IGN)
            sigaction(stopping_signals[i], &stop, nullptr);
    }

    struct sigaction resize = {};
    resize.sa_handler = redraw_on_resize;
    resize.sa_flags = SA_RESTART;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, &held.previous_resize);
}

void release_screen_handlers()
{
    for (std::size_t i = 0; i < stopping_count; ++i)
        sigaction(stopping_signals[i], &held.previous_stopping[i], nullptr);
    sigaction(SIGWINCH, &held.previous_resize, nullptr);
    for (int& fd : held.redraw_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

// On pipes and files (no terminal) only the ending handlers: they still
// write the pending output when a signal ends the run.
void install_handlers(bool terminal)
{
    struct sigaction action = {};
    action.sa_handler = end_on_signal;
    // The C library spells the flag as an unsigned literal with the top bit
    // set; sa_flags is an int.
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    for_each_ending_signal([&](int signal_number) { sigaddset(&action.sa_mask, signal_number); });
    for_each_ending_signal([&](int signal_number) {
        struct sigaction& previous = held.previous_ending[signal_number];
        if (sigaction(signal_number, nullptr, &previous) != 0)
            return;
        // A signal ignored when the program started (nohup) stays ignored.
        if (previous.sa_handler != SIG_IGN)
            held.replaced[signal_number] = sigaction(signal_number, &action, nullptr) == 0;
    });

    held.screen_handlers = terminal;
    if (terminal) {
        struct sigaction resume = {};
        resume.sa_handler = resume_on_continue;
        resume.sa_flags = SA_RESTART;
        sigemptyset(&resume.sa_mask);
        sigaction(SIGCONT, &resume, &held.previous_continue);
        install_screen_handlers();
    }
    held.handlers_installed = true;
}

}  // namespace

termios raw_modes(const termios& found)
{
    termios raw = found;
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_lflag |= ISIG;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    return raw;
}

TerminalFound take_terminal(int in_fd, int out_fd, std::string_view signal_tail,
                            const PendingOutput* pending)
{
    TerminalFound found;
    termios modes;
    bool terminal_input = isatty(in_fd) == 1 && tcgetattr(in_fd, &modes) == 0;
    found.terminal_output = isatty(out_fd) == 1;

    // On pipes and files there are no modes to give back, but still the
    // pending output to write when a signal ends the run.
    held.in_fd = in_fd;
    held.out_fd = out_fd;
    held.pending = pending;
    held.terminal_output = found.terminal_output;
    held.tail = signal_tail;
    held.raw_input = terminal_input;
    if (terminal_input) {
        held.found = modes;
        held.raw = raw_modes(modes);
        if (modes.c_cc[VERASE] != _POSIX_VDISABLE)
            found.erase = modes.c_cc[VERASE];
    }
    holding.store(true);
    // The handlers first, so that no signal finds the terminal raw and
    // nobody to give it back.
    install_handlers(terminal_input || found.terminal_output);
    if (terminal_input) {
        found.raw_input = tcsetattr(in_fd, TCSANOW, &held.raw) == 0;
        held.raw_input = found.raw_input;
    }
    return found;
}

bool give_back_terminal(const char* tail, std::size_t length)
{
    if (!holding.load())
        return true;
    // The flag drops only when all is done: a signal that comes in the
    // middle gives the terminal back once more rather than not at all.
    if (held.raw_input)
        tcsetattr(held.in_fd, TCSANOW, &held.found);
    bool written = !held.terminal_output || write_all(held.out_fd, tail, length);
    holding.store(false);
    return written;
}

void release_signals()
{
    if (!held.handlers_installed)
        return;
    for_each_ending_signal([](int signal_number) {
        if (held.replaced[signal_number])
            sigaction(signal_number, &held.previous_ending[signal_number], nullptr);
        held.replaced[signal_number] = false;
    });
    held.pending = nullptr;
    if (held.screen_handlers) {
        sigaction(SIGCONT, &held.previous_continue, nullptr);
        release_screen_handlers();
    }
    held.screen_handlers = false;
    held.handlers_installed = false;
}

void set_screen_return(std::string_view bytes)
{
    if (bytes.size() > screen_return_max)
        return;
    const int next = screen_return.live.load() == 0 ? 1 : 0;
    bytes.copy(screen_return.bytes[next], bytes.size());
    screen_return.length[next] = bytes.size();
    screen_return.live.store(next);
}

int redraw_fd()
{
    return held.redraw_pipe[0];
}

bool take_redraw()
{
    if (held.redraw_pipe[0] >= 0) {
        char drained[64];
        while (read(held.redraw_pipe[0], drained, sizeof drained) > 0) {
        }
    }
    // In the background the screen is another job's; SIGCONT asks again
    // when the program comes back to the foreground.
    return redraw_wanted.exchange(false) && (!holding.load() || in_foreground());
}

}  // namespace vt
