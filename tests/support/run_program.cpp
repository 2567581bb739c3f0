/*
 * Starts a program in a child process and gathers what it writes, in two ways. run_program gives
 * the child scratch files for its three descriptors, waits for it and then reads the files back,
 * so a large output cannot stall it as a full pipe would. ProgramPipe keeps two pipes open for an
 * exchange: send writes, receive_line takes lines out of pending_, and finish closes the input
 * before it waits.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vt::test {

namespace {

// The pointers lead into binary and args, so both must stay alive and unchanged until execv.
std::vector<char*> argv_of(const std::string& binary, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null.
    argv.push_back(nullptr);
    return argv;
}

// In the child: the folder, the three descriptors, then the program.
[[noreturn]] void exec_in(const std::string& folder, int in, int out, int err, std::vector<char*>& argv)
{
    if (::chdir(folder.c_str()) != 0)
        _exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(argv[0], argv.data());
    // _exit does not flush the stdio buffers copied from the parent, which would write their text
    // twice.
    _exit(127);
}

std::string read_all(int fd)
{
    std::string text;
    ::lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

int scratch_file()
{
    char name[] = "/tmp/vt-run-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0)
        throw std::runtime_error("no scratch file");
    ::unlink(name);
    // With its name already gone, the file vanishes when the last descriptor on it closes.
    return fd;
}

void decode_status(int raw, int& status, int& signal)
{
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
}

}  // namespace

ProgramRun run_program(const std::string& binary, const std::vector<std::string>& args,
                       const std::string& folder, const std::string& input)
{
    int in = scratch_file(), out = scratch_file(), err = scratch_file();
    if (::write(in, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("cannot write the input");
    ::lseek(in, 0, SEEK_SET);
    std::vector<char*> argv = argv_of(binary, args);
    pid_t pid = ::fork();
    if (pid == 0)
        exec_in(folder, in, out, err, argv);
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    ProgramRun run;
    decode_status(raw, run.status, run.signal);
    // The child shares the file offset and leaves it after its output, hence the rewind in
    // read_all.
    run.out = read_all(out);
    run.err = read_all(err);
    ::close(in);
    ::close(out);
    ::close(err);
    return run;
}

ProgramPipe::ProgramPipe(const std::string& binary, const std::vector<std::string>& args,
                         const std::string& folder)
{
    int to_child[2], from_child[2];
    // O_CLOEXEC drops the child's copies of the parent's ends at execv; a surviving copy of
    // to_child[1] would keep its stdin from reaching end of file.
    if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipes");
    std::vector<char*> argv = argv_of(binary, args);
    pid_ = ::fork();
    // Descriptor 2 is passed as itself, so the child shares the parent's stderr.
    if (pid_ == 0)
        exec_in(folder, to_child[0], from_child[1], 2, argv);
    ::close(to_child[0]);
    ::close(from_child[1]);
    to_ = to_child[1];
    from_ = from_child[0];
}

ProgramPipe::~ProgramPipe()
{
    if (pid_ > 0)
        finish();
}

void ProgramPipe::send(const std::string& text)
{
    if (::write(to_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to the program");
}

std::string ProgramPipe::receive_line(int deadline_ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms);
    for (;;) {
        std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            // One read may bring several lines or part of one: "ab\ncd" returns "ab" and keeps
            // "cd" for the next call.
            pending_.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd p{from_, POLLIN, 0};
        // A timeout or a signal leads back to the top, where the time left is worked out afresh.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        ssize_t got = ::read(from_, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

int ProgramPipe::finish()
{
    // A program that reads to the end of its input exits only after this, so waiting first could
    // hang.
    if (to_ >= 0)
        ::close(to_);
    to_ = -1;
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    // Keeps the destructor from waiting a second time.
    pid_ = -1;
    if (from_ >= 0)
        ::close(from_);
    from_ = -1;
    int status, signal;
    decode_status(raw, status, signal);
    return status;
}

}  // namespace vt::test
