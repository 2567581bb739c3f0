/*
 * Runs a program on a pseudo-terminal and plays the terminal for it. Output read from the master
 * side is logged raw and fed to libvterm, whose screen answers the questions about cells, rows and
 * cursor; keys and libvterm's replies go back through the same master. Reading happens inside the
 * waits, so between them the program's output piles up in the kernel. A program has to be started
 * before anything is typed, and one object starts one program. Its end is recorded once, together
 * with the modes it left and its last output, and later calls work from that record.
 */
#include "tests/e2e/terminal.h"

#include <vterm.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace vt::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// How long one poll may take before the program's exit is checked again,
// where the kernel cannot report the exit itself.
constexpr int slice_ms = 50;

// How long to wait for output: all the time left when the exit wakes the
// poll too, else a slice, so that the exit is noticed soon.
int poll_time(std::chrono::milliseconds left, bool exit_reported)
{
    int ms = static_cast<int>(left.count());
    // With 3200 ms left this gives 3200 or, where the exit wakes nothing, 50; with 20 ms left it
    // gives 20 either way.
    return exit_reported ? ms : std::min(ms, slice_ms);
}

struct Rgb {
    std::uint8_t red, green, blue;
};

// The PC text palette: its ANSI palette index and its VGA colour.
constexpr int ansi_index_of_pc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
constexpr Rgb vga_of_pc[16] = {
    {0, 0, 0},       {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

// The keys before f1, in the order of Key; the function keys follow by number.
constexpr VTermKey named_keys[] = {
    VTERM_KEY_ENTER, VTERM_KEY_ESCAPE, VTERM_KEY_BACKSPACE, VTERM_KEY_TAB,
    VTERM_KEY_UP,    VTERM_KEY_DOWN,   VTERM_KEY_LEFT,      VTERM_KEY_RIGHT,
    VTERM_KEY_HOME,  VTERM_KEY_END,    VTERM_KEY_INS,       VTERM_KEY_DEL,
    VTERM_KEY_PAGEUP, VTERM_KEY_PAGEDOWN,
};
// Ties the table's length to the enum: a key added before f1 without an entry here fails to
// compile. The order is not checked, so both lists must be changed alike.
static_assert(std::size(named_keys) == static_cast<std::size_t>(Key::f1));

VTermKey vterm_key(Key key)
{
    const auto k = static_cast<std::size_t>(key);
    if (k < std::size(named_keys))
        return named_keys[k];
    // The table has 14 entries, so f1 has the value 14 and becomes function key 14 - 14 + 1 = 1.
    return static_cast<VTermKey>(VTERM_KEY_FUNCTION(int(k - std::size(named_keys)) + 1));
}

void append_utf8(std::string& out, char32_t c)
{
    // One to four bytes, by the size of the code point. U+010D takes the second branch: 0xC0 | 4
    // is 0xC4 and 0x80 | 0x0D is 0x8D.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

Colour colour_of(const VTermScreen* screen, VTermColor colour)
{
    Colour out;
    // The default mark and the index are taken before the conversion below, which rewrites the
    // colour in place as plain RGB. The parameter is a copy, so the screen's own cell keeps its
    // colour.
    out.is_default = (colour.type & VTERM_COLOR_DEFAULT_MASK) != 0;
    if (VTERM_COLOR_IS_INDEXED(&colour))
        out.index = colour.indexed.idx;
    vterm_screen_convert_color_to_rgb(screen, &colour);
    out.red = colour.rgb.red;
    out.green = colour.rgb.green;
    out.blue = colour.rgb.blue;
    return out;
}

// TERM, LANG and the screen size come from the terminal, not from whoever
// runs the tests.
bool inherited(const char* entry)
{
    // The equals sign is part of each name, so that TERM= does not also drop a variable such as
    // TERMINFO.
    for (const char* name : {"TERM=", "LANG=", "LC_ALL=", "COLUMNS=", "LINES="})
        if (std::strncmp(entry, name, std::strlen(name)) == 0)
            return false;
    return true;
}

// In the child, on the new terminal: forks the job, which takes the
// terminal's foreground as a shell's job does and returns to run the
// program; the session leader tells the job's process through pid_fd,
// waits for it and ends the way it ended.
void lead_job(int pid_fd)
{
    // Both sides of this fork call setpgid, since either may run first and each relies on the job
    // having its own process group.
    pid_t job = ::fork();
    if (job < 0)
        ::_exit(126);
    if (job == 0) {
        ::setpgid(0, 0);
        // From the background, taking the foreground would stop the job.
        ::signal(SIGTTOU, SIG_IGN);
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        ::signal(SIGTTOU, SIG_DFL);
        // Back in launch, the job goes on to chdir and execve. The session leader never returns
        // from here: it leaves through _exit.
        return;
    }
    ::setpgid(job, job);
    // Sent after setpgid, so whoever reads the number finds the job already in its own group.
    ssize_t ignored = ::write(pid_fd, &job, sizeof job);
    (void)ignored;
    int status = 0;
    // Without WUNTRACED a stopped job does not end this wait; the leader stays until the job exits
    // or is killed.
    while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    // The leader dies by the same signal, so that reap, which sees just the leader, reports what
    // happened to the job: a job killed by SIGINT shows as killed by SIGINT. The 126 below is left
    // for the case that the signal does not end the leader.
    if (WIFSIGNALED(status)) {
        ::signal(WTERMSIG(status), SIG_DFL);
        ::kill(::getpid(), WTERMSIG(status));
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
}

int bell_callback(void* user)
{
    // The pointer is the address of bells_, registered in the constructor; returning 1 tells
    // libvterm the bell was handled.
    ++*static_cast<int*>(user);
    return 1;
}

void output_callback(const char* bytes, std::size_t count, void* user)
{
    // Gathers the bytes instead of writing them, because libvterm calls this in the middle of its
    // own work. They are sent by answer_queries once that call has returned.
    static_cast<std::string*>(user)->append(bytes, count);
}

}  // namespace

Deadline default_deadline()
{
    // The environment can stretch the deadline for slow machines; it serves as the limit for
    // writes and for the last drain too.
    if (const char* ms = std::getenv("VERBATROVE_E2E_DEADLINE_MS"))
        return Deadline(std::atoi(ms));
    return Deadline(5000);
}

std::string program_path()
{
    // The environment comes before the path built in. execve searches no PATH and runs after the
    // chdir, so a relative path is looked up from the program's working directory.
    if (const char* path = std::getenv("VERBATROVE_E2E_BINARY"))
        return path;
#ifdef VERBATROVE_BINARY
    return VERBATROVE_BINARY;
#else
    return "verbatrove";
#endif
}

bool Colour::is_pc(int pc) const
{
    // The terminal's default colour is no PC colour, even where its RGB value happens to match
    // one.
    if (is_default || pc < 0 || pc > 15)
        return false;
    // The two palettes number colours differently: PC 1, blue, is ANSI index 4, and PC 4, red, is
    // ANSI index 1.
    if (index >= 0 && index < 16)
        return index == ansi_index_of_pc[pc];
    // Direct RGB colours and indices from 16 up are compared by value, so PC 6 matches 170, 85, 0
    // exactly and no near shade.
    const Rgb& vga = vga_of_pc[pc];
    return red == vga.red && green == vga.green && blue == vga.blue;
}

std::ostream& operator<<(std::ostream& out, const Colour& colour)
{
    if (colour.is_default)
        out << "default ";
    else if (colour.index >= 0)
        out << "index " << colour.index << ' ';
    return out << "rgb(" << int(colour.red) << ',' << int(colour.green) << ',' << int(colour.blue)
               << ')';
}

std::ostream& operator<<(std::ostream& out, const Position& position)
{
    return out << "row " << position.row << ", column " << position.column;
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status)
{
    if (!status.ended)
        return out << "still running";
    if (status.exited)
        return out << "exited with code " << status.code;
    return out << "killed by signal " << status.signal << " (" << strsignal(status.signal) << ")";
}

Terminal::Terminal()
{
    vterm_ = vterm_new(rows, columns);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, output_callback, &replies_);
    screen_ = vterm_obtain_screen(vterm_);
    // Static because libvterm keeps the pointer to this table rather than a copy of it.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.bell = bell_callback;
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, &bells_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    // Whatever the reset made libvterm say must not reach the program later as typed input.
    replies_.clear();
}

Terminal::~Terminal()
{
    if (running()) {
        // For a job pid_ is the session leader, so the program needs a kill of its own or it would
        // outlive the leader. Only the leader is waited for, since the job is not this process's
        // child.
        if (program_pid_ != pid_)
            ::kill(program_pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        int ignored;
        ::waitpid(pid_, &ignored, 0);
    }
    if (slave_ >= 0)
        ::close(slave_);
    if (exit_fd_ >= 0)
        ::close(exit_fd_);
    if (master_ >= 0)
        ::close(master_);
    vterm_free(vterm_);
}

void Terminal::start(const std::string& binary, const std::string& directory,
                     const std::vector<std::string>& args,
                     const std::vector<std::string>& extra_env)
{
    launch(binary, directory, args, extra_env, false);
}

void Terminal::start_as_job(const std::string& binary, const std::string& directory,
                            const std::vector<std::string>& args)
{
    launch(binary, directory, args, {}, true);
}

void Terminal::launch(const std::string& binary, const std::string& directory,
                      const std::vector<std::string>& args,
                      const std::vector<std::string>& extra_env, bool as_job)
{
    // Descriptors, saved modes and exit status belong to a single run, so a second start is
    // refused.
    if (pid_ > 0)
        throw std::logic_error("Terminal::start: a program was started already");
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    // The kernel's fresh terminal, as a UTF-8 terminal emulator sets it up.
    termios modes{};
    ::tcgetattr(slave_, &modes);
    // IUTF8 lets the kernel's own line editing erase a whole multi-byte character. The modes are
    // read back after they are set, so modes_before_ holds what the kernel really took.
    modes.c_iflag |= IUTF8;
    ::tcsetattr(slave_, TCSANOW, &modes);
    ::tcgetattr(slave_, &modes_before_);

    // Everything the child needs is built before the fork.
    std::vector<std::string> env_strings;
    for (char** e = environ; *e != nullptr; ++e)
        if (inherited(*e))
            env_strings.emplace_back(*e);
    env_strings.emplace_back("TERM=xterm-256color");
    env_strings.emplace_back("LANG=C.UTF-8");
    env_strings.insert(env_strings.end(), extra_env.begin(), extra_env.end());
    // envp and argv point into the string vectors, which must not grow or change once the pointers
    // are taken.
    std::vector<char*> envp;
    for (std::string& e : env_strings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> arg_strings{binary};
    arg_strings.insert(arg_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : arg_strings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string exec_failed = "exec failed: " + binary + "\r\n";
    int job_pid_pipe[2] = {-1, -1};
    // Close-on-exec keeps the pipe out of the tested program.
    if (as_job && ::pipe2(job_pid_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));

    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        // Makes the child a session leader with the slave side as its controlling terminal and its
        // standard input, output and error.
        if (::login_tty(slave_) != 0)
            ::_exit(126);
        // The signal mask and ignored signals survive execve. Clearing both here keeps the test
        // runner's settings from changing how the program meets Ctrl-C or a stop.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU})
            ::signal(sig, SIG_DFL);
        if (as_job)
            lead_job(job_pid_pipe[1]);
        if (::chdir(directory.c_str()) == 0)
            ::execve(binary.c_str(), argv.data(), envp.data());
        // Reached when chdir or execve fails. Standard error is the new terminal by now, so the
        // message turns up in the screen text of the wait that fails.
        ssize_t ignored = ::write(STDERR_FILENO, exec_failed.data(), exec_failed.size());
        (void)ignored;
        ::_exit(127);
    }
    // Exits are watched on pid_, while stops are looked up on program_pid_; the two differ when
    // the program runs as a job.
    program_pid_ = pid_;
    if (as_job) {
        ::close(job_pid_pipe[1]);
        // The parent's write end is closed first: should the leader die without writing, the read
        // then returns 0 instead of blocking, and the size check below throws.
        pid_t job = -1;
        ssize_t n;
        while ((n = ::read(job_pid_pipe[0], &job, sizeof job)) < 0 && errno == EINTR) {
        }
        ::close(job_pid_pipe[0]);
        if (n != sizeof job)
            throw std::runtime_error("start_as_job: the session leader told no process");
        program_pid_ = job;
    }
#ifdef SYS_pidfd_open
    // A pidfd becomes readable when the process ends, so one poll can wait for output and exit
    // together. If the call fails the descriptor is negative and the waits fall back to short
    // slices.
    exit_fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
#endif
}

void Terminal::type(std::string_view utf8)
{
    write_all(utf8);
}

void Terminal::press(Key key)
{
    // libvterm encodes the key by the modes the program has set, such as application cursor keys,
    // and puts the bytes into replies_; the next call sends them.
    vterm_keyboard_key(vterm_, vterm_key(key), VTERM_MOD_NONE);
    answer_queries();
}

void Terminal::ctrl(char letter)
{
    // Keeps the low five bits: 'c' is 0x63 and gives 3, 'd' gives 4, 'z' gives 26. Whether 3
    // becomes a SIGINT is up to the terminal's modes at that moment.
    char code = static_cast<char>(letter & 0x1F);
    write_all(std::string_view(&code, 1));
}

void Terminal::send(std::string_view bytes)
{
    write_all(bytes);
}

void Terminal::write_all(std::string_view bytes)
{
    if (master_ < 0)
        throw std::logic_error("Terminal: nothing started");
    // One deadline covers the whole text; progress does not extend it.
    auto end = Clock::now() + default_deadline();
    while (!bytes.empty()) {
        ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            // The master is non-blocking and may take just part of the text, so the rest is tried
            // again.
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        // EAGAIN means the kernel's input buffer is full: the loop waits for room until the
        // deadline. Other errors fail the test and drop the rest.
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ADD_FAILURE() << "writing to the terminal: " << std::strerror(errno);
            return;
        }
        if (Clock::now() > end) {
            ADD_FAILURE() << "the program takes no more input\n" << screen_text();
            return;
        }
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, slice_ms);
    }
}

void Terminal::answer_queries()
{
    std::string replies;
    // Emptied before the write, so no answer is sent twice.
    replies.swap(replies_);
    // Once the program has ended nobody reads the answers.
    if (!replies.empty() && !status_.ended)
        write_all(replies);
}

void Terminal::feed(const char* bytes, std::size_t count)
{
    // The raw log lets tests search for control sequences that leave no trace on the screen.
    // Answers go out after the whole chunk has been taken in.
    output_.append(bytes, count);
    vterm_input_write(vterm_, bytes, count);
    answer_queries();
}

bool Terminal::pump(int timeout_ms)
{
    pollfd p[2] = {{master_, POLLIN, 0}, {exit_fd_, POLLIN, 0}};
    // An exit also wakes the poll; without output this returns false and the caller's next reap
    // finds the end.
    if (::poll(p, exit_fd_ >= 0 ? 2 : 1, timeout_ms) <= 0 || (p[0].revents & POLLIN) == 0)
        return false;
    bool got = false;
    char buffer[4096];
    // Reads until the non-blocking master has nothing more, so a steady stream can hold this loop
    // beyond timeout_ms.
    for (;;) {
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        feed(buffer, static_cast<std::size_t>(n));
        got = true;
    }
    return got;
}

bool Terminal::reap()
{
    // The process can be waited for once; later calls answer from the record.
    if (status_.ended)
        return true;
    if (pid_ <= 0)
        return false;
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) != pid_)
        return false;
    // Set before the drain below, where feed would otherwise write answers to a program that is
    // gone.
    status_.ended = true;
    status_.exited = WIFEXITED(raw);
    status_.code = status_.exited ? WEXITSTATUS(raw) : 0;
    status_.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    ::tcgetattr(slave_, &modes_at_exit_);
    // Comes after the modes are read, because draining closes the slave side they are read from.
    drain_after_exit();
    return true;
}

// With the last slave side closed the kernel hands over what is still
// buffered and then reports EIO: that is the end of the output.
void Terminal::drain_after_exit()
{
    ::close(slave_);
    // Tells modes() to ask the master from now on, and the destructor not to close the descriptor
    // again.
    slave_ = -1;
    auto end = Clock::now() + default_deadline();
    char buffer[4096];
    while (Clock::now() < end) {
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            feed(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // EAGAIN here means that some process still holds the terminal open, so more output may
        // come; the deadline bounds that wait.
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return;
        pollfd p{master_, POLLIN, 0};
        ::poll(&p, 1, slice_ms);
    }
}

testing::AssertionResult Terminal::wait_until(const std::function<bool()>& pred,
                                              std::string_view what, Deadline deadline)
{
    auto end = Clock::now() + deadline;
    for (;;) {
        // Checked before anything is read: a condition that already holds leaves the program's
        // further output untouched in the kernel.
        if (pred())
            return testing::AssertionSuccess();
        if (status_.ended || reap()) {
            // reap has just taken in the last output, which may be what the caller waits for.
            if (pred())
                return testing::AssertionSuccess();
            return testing::AssertionFailure()
                   << "the program ended (" << status_ << ") before " << what << "\n"
                   << screen_text();
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return testing::AssertionFailure() << "waited " << deadline.count() << " ms for "
                                               << what << "\n" << screen_text();
        pump(poll_time(left, exit_fd_ >= 0));
    }
}

testing::AssertionResult Terminal::wait_for_text(std::string_view text, Deadline deadline)
{
    std::string what = std::string("\"").append(text).append("\" anywhere on the screen");
    return wait_until(
        [&] {
            // Each row is searched by itself, so text that wraps onto the next row is not found.
            for (int r = 1; r <= height_; ++r)
                if (row_full(r).find(text) != std::string::npos)
                    return true;
            return false;
        },
        what, deadline);
}

testing::AssertionResult Terminal::wait_for_row(int row, std::string_view text, Deadline deadline)
{
    std::string what = "row " + std::to_string(row) + " to read \"" + std::string(text) + "\"";
    return wait_until([&] { return row_text(row) == text; }, what, deadline);
}

ExitStatus Terminal::wait_exit(Deadline deadline)
{
    return wait_exit(deadline, true);
}

ExitStatus Terminal::wait_exit_unread(Deadline deadline)
{
    return wait_exit(deadline, false);
}

ExitStatus Terminal::wait_exit(Deadline deadline, bool read)
{
    auto end = Clock::now() + deadline;
    for (;;) {
        // On a timeout the loop ends with status_ still unended, which prints as "still running";
        // the caller has to check the result. Even the unread variant takes in the remaining
        // output once the program has ended.
        if (reap())
            break;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            break;
        idle(poll_time(left, exit_fd_ >= 0), read);
    }
    return status_;
}

void Terminal::idle(int timeout_ms, bool read)
{
    if (read) {
        pump(timeout_ms);
        return;
    }
    // Leaves the output in the kernel, so a program with much to write stays blocked. Without a
    // pidfd no descriptor is polled and the call is a plain sleep.
    pollfd p{exit_fd_, POLLIN, 0};
    ::poll(&p, exit_fd_ >= 0 ? 1 : 0, timeout_ms);
}

int Terminal::unread_bytes() const
{
    int count = 0;
    if (master_ < 0 || ::ioctl(master_, FIONREAD, &count) != 0)
        return 0;
    return count;
}

termios Terminal::modes() const
{
    // On Linux the master reports the modes of the same terminal, which serves once the slave side
    // is closed.
    termios now{};
    ::tcgetattr(slave_ >= 0 ? slave_ : master_, &now);
    return now;
}

Cell Terminal::cell(int row, int column) const
{
    Cell out;
    // Rows and columns count from 1 here and from 0 in libvterm.
    if (row < 1 || row > height_ || column < 1 || column > width_) {
        ADD_FAILURE() << "no cell at row " << row << ", column " << column;
        return out;
    }
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
    if (c.chars[0] == static_cast<uint32_t>(-1)) {
        out.code_point = 0;  // the right half of a wide character
        out.text.clear();
    } else if (c.chars[0] != 0) {
        // An empty cell skips this branch and keeps Cell's initial text. Combining marks follow
        // the base character in chars: they join the text, while code_point holds the base alone.
        out.code_point = c.chars[0];
        out.text.clear();
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i)
            append_utf8(out.text, c.chars[i]);
    }
    out.fg = colour_of(screen_, c.fg);
    out.bg = colour_of(screen_, c.bg);
    // Swapped so that tests compare the colours as seen, however the program produced them.
    if (c.attrs.reverse)
        std::swap(out.fg, out.bg);
    return out;
}

std::string Terminal::row_full(int row) const
{
    std::string text;
    // The right half of a wide character adds nothing, so an offset in the result need not equal a
    // column.
    for (int c = 1; c <= width_; ++c)
        text += cell(row, c).text;
    return text;
}

std::string Terminal::row_text(int row) const
{
    std::string text = row_full(row);
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string Terminal::screen_text() const
{
    std::ostringstream out;
    out << "screen (" << cursor() << " for the cursor):\n";
    for (int r = 1; r <= height_; ++r)
        out << std::setw(2) << r << " |" << row_text(r) << "\n";
    return out.str();
}

void Terminal::resize(int new_rows, int new_columns, Reflow reflow)
{
    // Taken first, while the old screen and width are still there to read.
    std::string flowed = reflow == Reflow::rows ? flowed_screen() : "";
    vterm_set_size(vterm_, new_rows, new_columns);
    height_ = new_rows;
    width_ = new_columns;
    // The terminal's own drawing: not the program's output.
    vterm_input_write(vterm_, flowed.data(), flowed.size());
    winsize size{};
    size.ws_row = static_cast<unsigned short>(new_rows);
    size.ws_col = static_cast<unsigned short>(new_columns);
    // Comes after the emulator has its new size; the kernel signals a changed size to the
    // foreground process group with SIGWINCH.
    if (::ioctl(master_, TIOCSWINSZ, &size) != 0)
        ADD_FAILURE() << "TIOCSWINSZ: " << std::strerror(errno);
}

// The screen's text as a terminal that flows rows anew writes it at its new
// size: a row whose last column holds a glyph goes on in the next, the
// cursor stays after the same character, and the colours are the default.
std::string Terminal::flowed_screen() const
{
    const Position at = cursor();
    int last_row = at.row;   // blank rows below the cursor are not written
    for (int r = height_; r > at.row; --r)
        if (!row_text(r).empty()) {
            last_row = r;
            break;
        }
    std::string text = "\x1b[0m\x1b[2J\x1b[H";
    for (int r = 1; r <= last_row; ++r) {
        // A row that goes on is written without a line end, so the emulator wraps it anew: 80 full
        // columns followed by 20 characters come out at width 60 as rows of 60 and 40.
        const bool goes_on = r < last_row && cell(r, width_).text != " ";
        int last = width_;
        while (!goes_on && last > 0 && cell(r, last).text == " ")
            --last;
        // Keeps the blanks left of the cursor: with 5 characters in the row and the cursor in
        // column 9, 8 columns are written.
        if (r == at.row)
            last = std::max(last, at.column - 1);
        for (int c = 1; c <= last; ++c) {
            // ESC 7 saves the cursor before the character it stands on, and the ESC 8 at the end
            // returns there wherever that character has flowed. The literal is split because \x1b7
            // would read as one hex escape.
            if (r == at.row && c == at.column)
                text += "\x1b" "7";
            text += cell(r, c).text;
        }
        if (r == at.row && at.column > last)
            text += "\x1b" "7";
        if (!goes_on && r < last_row)
            text += "\r\n";
    }
    return text + "\x1b" "8";
}

bool Terminal::stopped() const
{
    std::ifstream stat("/proc/" + std::to_string(program_pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the command's name in parentheses, which may hold blanks.
    std::size_t close = line.rfind(')');
    // In "12 (a b) T 1" the state stands two places after the last parenthesis. A process that is
    // gone gives an empty line, which counts as not stopped.
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T';
}

testing::AssertionResult Terminal::wait_stopped(bool stopped, Deadline deadline)
{
    return wait_stopped(stopped, deadline, true);
}

testing::AssertionResult Terminal::wait_stopped_unread(Deadline deadline)
{
    return wait_stopped(true, deadline, false);
}

testing::AssertionResult Terminal::wait_stopped(bool stopped, Deadline deadline, bool read)
{
    auto end = Clock::now() + deadline;
    const char* what = stopped ? "the program to stop" : "the program to go on";
    while (this->stopped() != stopped) {
        // A program that ended can no longer change its state, so the wait fails at once with its
        // exit status.
        if (status_.ended || reap())
            return testing::AssertionFailure() << "the program ended (" << status_ << ") before "
                                               << what << "\n" << screen_text();
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return testing::AssertionFailure() << "waited " << deadline.count() << " ms for "
                                               << what << (read ? "" : ", the terminal not read")
                                               << "\n" << screen_text();
        // A stop or a continue wakes no poll, so the time is always cut to slices, pidfd or not.
        idle(poll_time(left, false), read);
    }
    return testing::AssertionSuccess();
}

Position Terminal::cursor() const
{
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
    return {pos.row + 1, pos.col + 1};
}

testing::AssertionResult same_modes(const termios& expected, const termios& actual)
{
    std::ostringstream differences;
    auto compare = [&](const char* name, tcflag_t want, tcflag_t got) {
        if (want != got)
            differences << std::hex << "\n  " << name << ": 0x" << want << " before, 0x" << got
                        << " now (changed bits 0x" << (want ^ got) << ")";
    };
    compare("c_iflag", expected.c_iflag, actual.c_iflag);
    compare("c_oflag", expected.c_oflag, actual.c_oflag);
    compare("c_cflag", expected.c_cflag, actual.c_cflag);
    compare("c_lflag", expected.c_lflag, actual.c_lflag);
    // The control characters count as modes too: the break key, end of input and the read limits
    // of raw mode live there. Line speeds are not compared by themselves.
    for (int i = 0; i < NCCS; ++i)
        if (expected.c_cc[i] != actual.c_cc[i])
            differences << std::dec << "\n  c_cc[" << i << "]: " << int(expected.c_cc[i])
                        << " before, " << int(actual.c_cc[i]) << " now";
    if (differences.str().empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "terminal modes differ:" << differences.str();
}

}  // namespace vt::e2e
