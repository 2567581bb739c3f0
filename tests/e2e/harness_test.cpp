// The terminal harness itself, against small shell scripts: if it misread
// colours, keys or modes, every end-to-end test would pass or fail for the
// wrong reason.
#include "tests/e2e/terminal.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace vt::e2e {
namespace {

// Each test gets its own directory and terminal from this fixture. The terminal is declared last,
// so it is destroyed first, while the directory it was started in still exists.
class HarnessTest : public testing::Test {
protected:
    void run(const std::string& script) { term.start("/bin/sh", dir.path(), {"-c", script}); }

    vt::test::TempDir dir;
    Terminal term;
};

TEST_F(HarnessTest, ReadsCharactersAndTellsSetColoursFromDefaultOnes)
{
    // Black on white is set before the clear so that the clear has colours to paint with. The
    // three octal bytes are the UTF-8 form of U+2552, one cell wide, so "grey" starts in column 2,
    // "plain" in 7 and "rev" in 13.
    run("printf '\\033[30;47m\\033[2J\\033[2;1H\\342\\225\\222grey\\033[0m plain\\033[0;31;44;7m rev';"
        "printf '\\033[0m\\033[1;1H%s %s\\a' \"$TERM\" \"$(stty size)\"; exit 3");
    ExitStatus status = term.wait_exit();
    ASSERT_TRUE(status.exited_with(3)) << status << "\n" << term.screen_text();

    EXPECT_EQ(term.row_text(1), "xterm-256color 25 80");
    EXPECT_EQ(term.bells(), 1);
    EXPECT_EQ(term.row_text(2), "╒grey plain rev");
    EXPECT_EQ(term.cell(2, 1).code_point, U'╒');
    const Cell grey = term.cell(2, 2);
    EXPECT_TRUE(grey.fg.is_pc(0)) << grey.fg;
    EXPECT_TRUE(grey.bg.is_pc(7)) << grey.bg;
    // The clear painted every cell, not only the written ones.
    EXPECT_TRUE(term.cell(25, 80).bg.is_pc(7)) << term.cell(25, 80).bg;
    // The reset brought back the default colours, which must stay distinct from an explicitly set
    // PC 7.
    const Cell plain = term.cell(2, 7);
    EXPECT_TRUE(plain.fg.is_default && plain.bg.is_default) << plain.fg << " on " << plain.bg;
    EXPECT_FALSE(plain.fg.is_pc(7));
    const Cell reversed = term.cell(2, 13);
    EXPECT_EQ(reversed.text, "r");
    // Red on blue, reversed: blue (PC 1) on red (PC 4).
    EXPECT_TRUE(reversed.fg.is_pc(1) && reversed.bg.is_pc(4)) << reversed.fg << " on " << reversed.bg;
}

TEST_F(HarnessTest, SendsKeysAsATerminalDoesAndSeesModesChange)
{
    // Raw mode keeps Enter as 0d and lets Ctrl-C and Ctrl-D through as bytes instead of a signal
    // and an end of input. "ready" is printed after stty, so waiting for it ensures no key is sent
    // too early. dd ends after 7 bytes: one each for a, Enter, Ctrl-C and Ctrl-D, three for F3.
    run("stty raw -echo; printf 'ready\\r\\n'; dd bs=1 count=7 2>/dev/null | od -An -tx1");
    ASSERT_TRUE(term.wait_for_row(1, "ready"));
    term.type("a");
    term.press(Key::enter);
    term.press(Key::f3);
    term.ctrl('c');
    term.ctrl('d');
    ExitStatus status = term.wait_exit();
    ASSERT_TRUE(status.exited_with(0)) << status << "\n" << term.screen_text();
    EXPECT_EQ(term.row_text(2), " 61 0d 1b 4f 52 03 04");

    // The script left the terminal raw: the comparison must say so.
    EXPECT_FALSE(same_modes(term.modes_before_start(), term.modes_at_exit()));
    // Comparing a state with itself shows that the mismatch above is not just a comparison that
    // fails on everything.
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_before_start()));
}

TEST_F(HarnessTest, AnswersCursorQueriesAndTracksTheCursor)
{
    // The six-byte reply is ESC [ 5 ; 7 R. od prints it from column 7, where the cursor still is,
    // hence six blanks plus od's own leading one. "stty sane" makes Ctrl-C a signal again, and
    // exec lets it end cat as the started process itself.
    run("stty raw -echo; printf '\\033[5;7H\\033[6n'; dd bs=1 count=6 2>/dev/null | od -An -tx1;"
        "stty sane; printf '\\033[9;3Hdone'; exec cat");
    ASSERT_TRUE(term.wait_for_row(9, "  done"));
    EXPECT_EQ(term.row_text(5), "       1b 5b 35 3b 37 52");
    EXPECT_EQ(term.cursor(), (Position{9, 7}));
    term.ctrl('c');
    ExitStatus status = term.wait_exit();
    EXPECT_TRUE(status.killed_by(SIGINT)) << status;
}

TEST_F(HarnessTest, AWaitFailsWithTheScreenOnceTheProgramHasEnded)
{
    run("printf 'partial'; exit 2");
    testing::AssertionResult result = term.wait_for_text("never shown");
    ASSERT_FALSE(result);
    std::string message = result.message();
    EXPECT_NE(message.find("exited with code 2"), std::string::npos) << message;
    EXPECT_NE(message.find(" 1 |partial"), std::string::npos) << message;
}

TEST_F(HarnessTest, AJobStopsAndGoesOnAndItsEndComesThroughItsSessionLeader)
{
    // SIGTSTP does not stop a process in an orphaned process group, such as a session leader's
    // own, so the shell has to run as a job below a leader.
    term.start_as_job("/bin/sh", dir.path(), {"-c", "printf 'ready\\r\\n'; read line; echo \"got $line\"; exit 4"});
    ASSERT_TRUE(term.wait_for_row(1, "ready"));
    ASSERT_EQ(::kill(term.pid(), SIGTSTP), 0);
    // Seeing the stop before sending SIGCONT keeps the two changes apart; otherwise the stopped
    // state could pass unnoticed.
    ASSERT_TRUE(term.wait_stopped(true));
    ASSERT_EQ(::kill(term.pid(), SIGCONT), 0);
    ASSERT_TRUE(term.wait_stopped(false));
    term.type("x\r");
    // Row 2 holds the terminal's echo of the typed x, so the answer lands on row 3.
    ASSERT_TRUE(term.wait_for_row(3, "got x"));
    ExitStatus status = term.wait_exit();
    EXPECT_TRUE(status.exited_with(4)) << status;
}

TEST_F(HarnessTest, AKilledJobEndsItsSessionLeaderByTheSameSignal)
{
    term.start_as_job("/bin/sh", dir.path(), {"-c", "printf 'ready'; exec cat"});
    ASSERT_TRUE(term.wait_for_row(1, "ready"));
    ASSERT_EQ(::kill(term.pid(), SIGTERM), 0);
    ExitStatus status = term.wait_exit();
    EXPECT_TRUE(status.killed_by(SIGTERM)) << status;
}

// Row 2 holds 80 of 90 zeros, row 3 the other 10; the cursor is after the z.
struct ResizeCase {
    const char* name;
    Reflow reflow;
    int rows, columns;
    std::vector<std::string> shown;   // rows 1 to 4 after the resize
    Position cursor;
};

class HarnessResize : public HarnessTest, public testing::WithParamInterface<ResizeCase> {};

TEST_P(HarnessResize, SetsTheScreenAndTheTerminalsSize)
{
    const ResizeCase& c = GetParam();
    // "read x" holds the script until Enter, so stty reports the size after the resize.
    run("printf 'ready\\r\\n%090d\\r\\nz' 0; read x; stty size; exec cat");
    ASSERT_TRUE(term.wait_for_row(4, "z"));
    term.resize(c.rows, c.columns, c.reflow);
    EXPECT_EQ(term.height(), c.rows);
    EXPECT_EQ(term.width(), c.columns);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(term.row_text(r), c.shown[std::size_t(r - 1)]) << "row " << r << "\n" << term.screen_text();
    EXPECT_EQ(term.cursor(), c.cursor);
    term.press(Key::enter);
    // This text comes from the kernel's window size, not from the harness's own screen.
    EXPECT_TRUE(term.wait_for_text(std::to_string(c.rows) + " " + std::to_string(c.columns)));
    term.ctrl('c');
    EXPECT_TRUE(term.wait_exit().killed_by(SIGINT));
}

// At 60 columns a cut leaves 60 and 10 zeros, while a reflow splits the 90 into 60 and 30. At 120
// they fit on one row, so z and the cursor move up to row 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, HarnessResize,
    testing::Values(
        ResizeCase{"NarrowerRowsCut", Reflow::none, 25, 60,
                   {"ready", std::string(60, '0'), std::string(10, '0'), "z"}, {4, 2}},
        ResizeCase{"NarrowerRowsFlowed", Reflow::rows, 25, 60,
                   {"ready", std::string(60, '0'), std::string(30, '0'), "z"}, {4, 2}},
        ResizeCase{"WiderRowsFlowed", Reflow::rows, 10, 120,
                   {"ready", std::string(90, '0'), "z", ""}, {3, 2}}),
    [](const testing::TestParamInfo<ResizeCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace vt::e2e
