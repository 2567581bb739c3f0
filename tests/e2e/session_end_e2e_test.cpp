// How a run ends on a real terminal: the exit command and the end of input
// leave with the farewell, the terminal's colours and its modes given back;
// the break key ends the program by its signal and still gives the modes back.
#include "tests/e2e/program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace vt::e2e {
namespace {

class SessionEnd : public ProgramTest {
protected:
    void SetUp() override { dir.write("$vtrove.dic", std::string(six_records)); }

    void expect_farewell_and_terminal_given_back(const ExitStatus& status)
    {
        EXPECT_TRUE(status.exited_with(0)) << status << "\n" << term.screen_text();
        EXPECT_EQ(term.row_text(1), "") << term.screen_text();
        EXPECT_EQ(term.row_text(2), "Nashledanou!") << term.screen_text();
        for (int r = 3; r <= Terminal::rows; ++r)
            EXPECT_EQ(term.row_text(r), "") << "row " << r << "\n" << term.screen_text();
        EXPECT_TRUE(all_cells_default(term));
        EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
    }
};

TEST_F(SessionEnd, ExitCommandSaysGoodbyeInTheTerminalsOwnColours)
{
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    enter("mel*");
    ASSERT_TRUE(term.wait_for_row(10, " 3 hits found in Czech dictionary"));
    term.press(Key::enter);
    ASSERT_TRUE(wait_for_fresh_prompt());
    enter("x");
    expect_farewell_and_terminal_given_back(term.wait_exit());
}

TEST_F(SessionEnd, EndOfInputAtThePromptLeavesLikeTheExitCommand)
{
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    term.ctrl('d');
    expect_farewell_and_terminal_given_back(term.wait_exit());
}

// Where the break key is pressed: each stage reads keys its own way.
enum class Stage { question, half_typed_line, key_wait };
const char* const stage_names[] = {"AtTheQuestion", "InAHalfTypedLine", "AtTheKeyWait"};

void PrintTo(Stage stage, std::ostream* out)
{
    *out << stage_names[static_cast<int>(stage)];
}

class BreakKey : public SessionEnd, public testing::WithParamInterface<Stage> {};

TEST_P(BreakKey, EndsTheProgramBySigintWithTheModesGivenBack)
{
    ASSERT_NO_FATAL_FAILURE(reach_question());
    if (GetParam() != Stage::question) {
        term.type("n");
        ASSERT_TRUE(wait_for_fresh_prompt());
        term.type("me");
        ASSERT_TRUE(term.wait_for_row(prompt_row, std::string(prompt_second_row) + "me"));
    }
    if (GetParam() == Stage::key_wait) {
        term.type("l");
        term.press(Key::enter);
        ASSERT_TRUE(term.wait_for_row(8, " 1 hits found in Czech dictionary"));
    }
    term.ctrl('c');
    ExitStatus status = term.wait_exit();
    EXPECT_TRUE(status.killed_by(SIGINT)) << status << "\n" << term.screen_text();
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
}

std::string stage_name(const testing::TestParamInfo<Stage>& info)
{
    return stage_names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Stages, BreakKey,
                         testing::Values(Stage::question, Stage::half_typed_line, Stage::key_wait),
                         stage_name);

}  // namespace
}  // namespace vt::e2e
