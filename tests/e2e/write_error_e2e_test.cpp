// Output that cannot be written: standard output /dev/full, closed, or a
// pipe whose reader has gone while SIGPIPE is ignored, failing at each kind
// of output. The keys come from the terminal; the run must end as at the
// end of input, give the terminal back, say why on standard error (the
// terminal) in one line and nothing else, and exit with status 1.
#include "tests/e2e/program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace vt::e2e {
namespace {

// Where the reader goes: before the program starts, or at the prompt just
// before the keys that make the next kind of output.
enum class Gone { at_start, before_hit_lines, before_help_page, before_farewell };

struct Case {
    const char* name;
    const char* redirection;   // standard output in sh; PIPE stands for the pipe's write end
    Gone gone;
    const char* reason;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// A pipe whose read end stays with the test, so that the test decides when
// the reader goes; the write end passes to the program.
class Pipe {
public:
    Pipe()
    {
        EXPECT_EQ(::pipe2(fds_, O_CLOEXEC | O_NONBLOCK), 0);
        // Blocking for the program, and kept across its exec.
        ::fcntl(fds_[1], F_SETFL, 0);
        ::fcntl(fds_[1], F_SETFD, 0);
    }
    ~Pipe()
    {
        close_writer();
        close_reader();
    }
    int write_fd() const { return fds_[1]; }
    void close_writer() { close_fd(fds_[1]); }
    void close_reader() { close_fd(fds_[0]); }

    // Reads the transcript until it holds text.
    testing::AssertionResult read_until(std::string_view text)
    {
        const auto end = std::chrono::steady_clock::now() + default_deadline();
        while (transcript_.find(text) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return testing::AssertionFailure()
                       << "no \"" << text << "\" in the transcript: " << transcript_;
            pollfd p{fds_[0], POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left.count()));
            char buffer[4096];
            for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;)
                transcript_.append(buffer, static_cast<std::size_t>(n));
        }
        return testing::AssertionSuccess();
    }

private:
    static void close_fd(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fds_[2] = {-1, -1};
    std::string transcript_;
};

class WriteError : public ProgramTest, public testing::WithParamInterface<Case> {};

TEST_P(WriteError, EndsAsAtTheEndOfInputAndSaysWhy)
{
    const Case& c = GetParam();
    dir.write("$vtrove.dic", std::string(six_records));
    dir.write("$vtrove.tx2", "page two");
    dir.write("$vtrove.tx3", "page three");
    Pipe pipe;
    std::string redirection = c.redirection;
    if (auto at = redirection.find("PIPE"); at != std::string::npos)
        redirection.replace(at, 4, std::to_string(pipe.write_fd()));
    if (c.gone == Gone::at_start)
        pipe.close_reader();
    term.start("/bin/sh", dir.path(), {"-c", "trap '' PIPE; exec \"$0\" " + redirection, program_path()});
    pipe.close_writer();

    if (c.gone != Gone::at_start) {
        // The dialogue up to the prompt, read from the transcript.
        ASSERT_TRUE(pipe.read_until("<Press ENTER to Continue>"));
        term.press(Key::enter);
        ASSERT_TRUE(pipe.read_until(question));
        term.type("n");
        ASSERT_TRUE(pipe.read_until(prompt_second_row));
        pipe.close_reader();
        const char* keys = c.gone == Gone::before_hit_lines   ? "mel"
                           : c.gone == Gone::before_help_page ? "h"
                                                              : "x";
        // The whole line at once: typed key by key, a key could reach the
        // terminal after the program has given back its modes, and the
        // terminal would echo it.
        term.send(std::string(keys) + "\r");
    }

    ExitStatus status = term.wait_exit();
    EXPECT_TRUE(status.exited_with(1)) << status << "\n" << term.screen_text();
    EXPECT_EQ(term.output(), "verbatrove: write error: " + std::string(c.reason) + "\r\n")
        << "the one message, after the terminal's own output processing was given back";
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
}

const Case cases[] = {
    {"DevFull", ">/dev/full", Gone::at_start, "No space left on device"},
    {"ClosedStandardOutput", ">&-", Gone::at_start, "Bad file descriptor"},
    {"ReaderGoneAtTheIntroduction", ">&PIPE", Gone::at_start, "Broken pipe"},
    {"ReaderGoneBeforeTheHitLines", ">&PIPE", Gone::before_hit_lines, "Broken pipe"},
    {"ReaderGoneBeforeAHelpPage", ">&PIPE", Gone::before_help_page, "Broken pipe"},
    {"ReaderGoneBeforeTheFarewell", ">&PIPE", Gone::before_farewell, "Broken pipe"},
};

INSTANTIATE_TEST_SUITE_P(Table, WriteError, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace vt::e2e
