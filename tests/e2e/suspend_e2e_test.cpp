// Stopped from outside and continued, the program gives the terminal back
// while it is stopped (the modes as found, the default colours, a clean
// screen) and on SIGCONT takes it again and shows what the user was looking
// at, the cursor where it was, so that editing and look-ups go on as before.
#include "console/escape_sequences.h"
#include "tests/e2e/program.h"
#include "tests/support/records.h"
#include "tests/support/typed_text.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace vt::e2e {
namespace {

// 40 characters: the line wraps after column 80.
constexpr std::string_view long_word = test::shown_word;

struct Screen {
    std::vector<std::string> rows;
    Position cursor;
    bool operator==(const Screen&) const = default;
};

Screen screen_of(const Terminal& term)
{
    Screen screen{{}, term.cursor()};
    for (int r = 1; r <= term.height(); ++r)
        screen.rows.push_back(term.row_text(r));
    return screen;
}

bool blank_in_default_colours(const Terminal& term)
{
    for (int r = 1; r <= term.height(); ++r)
        for (int c = 1; c <= term.width(); ++c) {
            Cell cell = term.cell(r, c);
            if (cell.text != " " || !cell.fg.is_default || !cell.bg.is_default)
                return false;
        }
    return term.cursor() == Position{1, 1};
}

// "*" finds them all: more hit lines than the terminal's buffer holds.
std::string twenty_thousand_records()
{
    return test::generated_records(20000);
}

class Suspend : public ProgramTest {
protected:
    void SetUp() override
    {
        dir.write("$vtrove.dic", std::string(six_records));
        dir.write("$vtrove.tx2", "page two");
        dir.write("$vtrove.tx3", "page three");
        as_job = true;
    }

    // "*" over twenty thousand records, with nothing read from the terminal
    // until the program waits in a write, far from the end of the list.
    void list_until_the_terminal_is_full()
    {
        dir.write("$vtrove.dic", twenty_thousand_records());
        ASSERT_NO_FATAL_FAILURE(reach_prompt());
        enter("*");
        const auto deadline = std::chrono::steady_clock::now() + default_deadline();
        while (term.unread_bytes() < 4000 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_GE(term.unread_bytes(), 4000) << "the program never filled the terminal";
    }

    // Stops the program by sig and continues it; between the two the
    // terminal must be the user's, and after them the program's again, the
    // screen as it was.
    void stop_and_continue(int sig)
    {
        const Screen before = screen_of(term);
        const termios raw = term.modes();
        ASSERT_EQ(::kill(term.pid(), sig), 0);
        ASSERT_TRUE(term.wait_stopped(true));
        EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes())) << "while stopped";
        ASSERT_TRUE(term.wait_until([&] { return blank_in_default_colours(term); },
                                    "a blank screen in the terminal's colours"));

        ASSERT_EQ(::kill(term.pid(), SIGCONT), 0);
        ASSERT_TRUE(term.wait_until([&] { return screen_of(term) == before; },
                                    "the screen as it was before the stop"));
        EXPECT_TRUE(all_cells_are(term, 0, 7));
        EXPECT_TRUE(same_modes(raw, term.modes())) << "after the stop";
    }

    void expect_normal_end()
    {
        enter("x");
        ExitStatus status = term.wait_exit();
        EXPECT_TRUE(status.exited_with(0)) << status << "\n" << term.screen_text();
        EXPECT_EQ(term.row_text(2), "Nashledanou!") << term.screen_text();
        EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
    }

    // A wrapped line at the prompt, then 15 characters erased over the
    // wrap and a look-up of what is left.
    void type_long_word()
    {
        term.type(long_word);
        ASSERT_TRUE(term.wait_for_row(prompt_row + 1, "elske ody"));
    }
    void finish_long_word()
    {
        for (int i = 0; i < 15; ++i)
            term.press(Key::backspace);
        ASSERT_TRUE(term.wait_until(
            [&] { return term.row_text(prompt_row) == std::string(prompt_second_row) + "prilisny zlutoucky kun up" &&
                         term.row_text(prompt_row + 1).empty(); },
            "the line erased back over the wrap"));
        term.press(Key::enter);
        ASSERT_TRUE(term.wait_for_row(prompt_row + 2, " No hit(s) found for prilisny zlutoucky kun up in 6 records"));
        term.type("k");
        ASSERT_TRUE(wait_for_fresh_prompt());
    }
};

class SuspendAt;

struct Stage {
    const char* name;
    std::function<void(SuspendAt&)> reach;   // from the fresh prompt
    std::function<void(SuspendAt&)> go_on;   // back to a fresh prompt
};

struct StopCase {
    const char* signal_name;
    int signal;
    Stage stage;
};

void PrintTo(const StopCase& c, std::ostream* out)
{
    *out << c.signal_name << " at " << c.stage.name;
}

class SuspendAt : public Suspend, public testing::WithParamInterface<StopCase> {
public:
    using Suspend::enter;
    using Suspend::finish_long_word;
    using Suspend::type_long_word;
    using Suspend::wait_for_fresh_prompt;
    Terminal& terminal() { return term; }
};

TEST_P(SuspendAt, GivesTheTerminalBackWhileStoppedAndRedrawsAfter)
{
    const StopCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    ASSERT_NO_FATAL_FAILURE(c.stage.reach(*this));
    ASSERT_NO_FATAL_FAILURE(stop_and_continue(c.signal));
    ASSERT_NO_FATAL_FAILURE(c.stage.go_on(*this));
    expect_normal_end();
}

const Stage stages[] = {
    {"AWrappedLineAtThePrompt", [](SuspendAt& t) { t.type_long_word(); },
     [](SuspendAt& t) { t.finish_long_word(); }},
    {"TheKeyWaitAfterALookUp",
     [](SuspendAt& t) {
         t.enter("mel*");
         ASSERT_TRUE(t.terminal().wait_for_row(10, " 3 hits found in Czech dictionary"));
     },
     [](SuspendAt& t) {
         t.terminal().type("k");
         ASSERT_TRUE(t.wait_for_fresh_prompt());
     }},
    {"AHelpPage",
     [](SuspendAt& t) {
         t.enter("h");
         ASSERT_TRUE(t.terminal().wait_for_row(1, "page two"));
     },
     [](SuspendAt& t) {
         t.terminal().type("k");
         ASSERT_TRUE(t.terminal().wait_for_row(1, "page three"));
         t.terminal().type("k");
         ASSERT_TRUE(t.wait_for_fresh_prompt());
     }},
};

std::vector<StopCase> stop_cases()
{
    std::vector<StopCase> cases;
    for (const Stage& stage : stages)
        cases.push_back({"Sigtstp", SIGTSTP, stage});
    cases.push_back({"Sigttin", SIGTTIN, stages[0]});
    cases.push_back({"Sigttou", SIGTTOU, stages[0]});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Stops, SuspendAt, testing::ValuesIn(stop_cases()),
                         [](const testing::TestParamInfo<StopCase>& param_info) {
                             return std::string(param_info.param.signal_name) + param_info.param.stage.name;
                         });

TEST_F(Suspend, StoppedTwiceInOneLine)
{
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    ASSERT_NO_FATAL_FAILURE(type_long_word());
    ASSERT_NO_FATAL_FAILURE(stop_and_continue(SIGTSTP));
    ASSERT_NO_FATAL_FAILURE(stop_and_continue(SIGTSTP));
    ASSERT_NO_FATAL_FAILURE(finish_long_word());
    expect_normal_end();
}

// Stopped while hit lines pour out: the look-up goes on once continued, and
// the key wait after it shows the end of the list in the program's colours.
TEST_F(Suspend, StoppedDuringALongLookUp)
{
    dir.write("$vtrove.dic", twenty_thousand_records());
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    enter("*");
    // Once the wait is over nothing reads the terminal until the stop: the
    // program fills the terminal's buffer and waits there, far from the end.
    const std::size_t before = term.output().size();
    ASSERT_TRUE(term.wait_until([&] { return term.output().size() > before + 8000; },
                                "the first hit lines"));
    ASSERT_EQ(::kill(term.pid(), SIGTSTP), 0);
    ASSERT_TRUE(term.wait_stopped(true));
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes())) << "while stopped";
    ASSERT_EQ(::kill(term.pid(), SIGCONT), 0);
    ASSERT_TRUE(term.wait_for_row(Terminal::rows, " 20000 hits found in Czech dictionary"));
    ASSERT_TRUE(term.wait_until([&] { return all_cells_are(term, 0, 7); }, "the screen drawn anew"));
    EXPECT_EQ(term.row_text(Terminal::rows - 2), " a19999: word 19999") << term.screen_text();
    EXPECT_EQ(term.row_text(1), " a19977: word 19977") << term.screen_text();
    term.type("k");
    ASSERT_TRUE(wait_for_fresh_prompt());
    expect_normal_end();
}

// On a terminal that has stopped reading (a paused window, a stalled
// connection) the stop does not wait to write its restoring bytes: the
// program stops all the same, the modes given back. Continued and read
// again, it finishes the look-up and draws the end of the list.
TEST_F(Suspend, StopsOnATerminalThatStoppedReading)
{
    // Nothing reads the terminal from here until the program is continued.
    ASSERT_NO_FATAL_FAILURE(list_until_the_terminal_is_full());
    ASSERT_EQ(::kill(term.pid(), SIGTSTP), 0);
    ASSERT_TRUE(term.wait_stopped_unread());
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes())) << "while stopped";
    ASSERT_EQ(::kill(term.pid(), SIGCONT), 0);
    ASSERT_TRUE(term.wait_for_row(Terminal::rows, " 20000 hits found in Czech dictionary"));
    ASSERT_TRUE(term.wait_until([&] { return all_cells_are(term, 0, 7); }, "the screen drawn anew"));
    EXPECT_EQ(term.row_text(Terminal::rows - 2), " a19999: word 19999") << term.screen_text();
    term.type("k");
    ASSERT_TRUE(wait_for_fresh_prompt());
    expect_normal_end();
}

// A dumb terminal takes no controls: a stop leaves a line end for the
// shell, and neither the stop nor a resize draws anything again.
TEST_F(Suspend, ADumbTerminalGetsNoControlsAroundAStop)
{
    term.start_as_job("/usr/bin/env", dir.path(), {"TERM=dumb", program_path()});
    ASSERT_TRUE(term.wait_for_text("<Press ENTER to Continue>"));
    term.type("n");
    ASSERT_TRUE(term.wait_for_text(question));
    term.type("n");
    ASSERT_TRUE(term.wait_for_text(prompt_second_row));
    term.type("me");
    ASSERT_TRUE(term.wait_for_text(std::string(prompt_second_row) + "me"));
    const std::size_t before_stop = term.output().size();
    ASSERT_EQ(::kill(term.pid(), SIGTSTP), 0);
    ASSERT_TRUE(term.wait_stopped(true));
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes())) << "while stopped";
    ASSERT_EQ(::kill(term.pid(), SIGCONT), 0);
    ASSERT_TRUE(term.wait_stopped(false));
    term.resize(Terminal::rows, 60);
    term.type("l");
    term.press(Key::enter);
    ASSERT_TRUE(term.wait_for_text(" 1 hits found in Czech dictionary"));
    // The modes are the user's by then: output processing adds a CR.
    EXPECT_EQ(term.output().substr(before_stop, 3), "\r\r\n");
    EXPECT_EQ(term.output().find('\x1b'), std::string::npos) << "no control sequence at all";
    term.type("kx");
    term.press(Key::enter);
    ExitStatus status = term.wait_exit();
    EXPECT_TRUE(status.exited_with(0)) << status << "\n" << term.screen_text();
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
}

// Ctrl-Z typed is a key of the dialogue: on an empty line, the end of input.
TEST_F(Suspend, CtrlZAtTheKeyboardStopsNothing)
{
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    term.ctrl('z');
    ASSERT_TRUE(term.wait_for_row(prompt_row, std::string(prompt_second_row) + "^Z"));
    EXPECT_FALSE(term.stopped());
    term.press(Key::enter);
    ExitStatus status = term.wait_exit();
    EXPECT_TRUE(status.exited_with(0)) << status << "\n" << term.screen_text();
    EXPECT_EQ(term.row_text(2), "Nashledanou!") << term.screen_text();
}

// A session leader's process group is orphaned: the kernel drops a stop
// signal's default action there, and the program goes on at once, the
// terminal taken again and the screen drawn anew.
TEST_F(Suspend, NotStoppedWhereTheKernelDropsTheStop)
{
    as_job = false;
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    ASSERT_NO_FATAL_FAILURE(type_long_word());
    const Screen before = screen_of(term);
    const termios raw = term.modes();
    const std::size_t clears = term.output().size();
    ASSERT_EQ(::kill(term.pid(), SIGTSTP), 0);
    ASSERT_TRUE(term.wait_until(
        [&] {
            return term.output().find(escape::erase_screen, clears) != std::string::npos && screen_of(term) == before;
        },
        "the screen cleared and drawn again"));
    EXPECT_FALSE(term.stopped());
    EXPECT_TRUE(all_cells_are(term, 0, 7));
    EXPECT_TRUE(same_modes(raw, term.modes()));
    ASSERT_NO_FATAL_FAILURE(finish_long_word());
    expect_normal_end();
}

// There, stopped while hit lines pour out, the program takes its colours
// again at once: the rest of the list does not come out in the terminal's
// default ones until the next key wait.
TEST_F(Suspend, TheColoursComeBackAtOnceWhereTheKernelDropsTheStop)
{
    as_job = false;
    ASSERT_NO_FATAL_FAILURE(list_until_the_terminal_is_full());
    ASSERT_EQ(::kill(term.pid(), SIGTSTP), 0);
    ASSERT_TRUE(term.wait_for_row(Terminal::rows, " 20000 hits found in Czech dictionary"));
    EXPECT_FALSE(term.stopped());
    const std::string tail = std::string(escape::default_colours) + std::string(escape::erase_screen) +
                             std::string(escape::cursor_home);
    const std::size_t given_back = term.output().find(tail);
    ASSERT_NE(given_back, std::string::npos);
    const std::string colours_again =
        "\x1b[30;47m" + std::string(escape::erase_screen) + std::string(escape::cursor_home);
    EXPECT_EQ(term.output().substr(given_back + tail.size(), colours_again.size()), colours_again);
    EXPECT_NE(term.output().find(" a19999: word 19999", given_back), std::string::npos)
        << "the stop came in the middle of the list";
    term.type("k");
    ASSERT_TRUE(wait_for_fresh_prompt());
    expect_normal_end();
}

}  // namespace
}  // namespace vt::e2e
