// The program on a real terminal: from start-up to the prompt, look-ups and
// their screens, the recall of the last line, and the screen's colours.
#include "tests/e2e/program.h"
#include "tests/support/records.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace vt::e2e {
namespace {

class LookUpScreen : public ProgramTest {
protected:
    void SetUp() override { dir.write("$vtrove.dic", std::string(six_records)); }
};

TEST_F(LookUpScreen, QuestionAndPromptStandUnderTheBanner)
{
    ASSERT_NO_FATAL_FAILURE(reach_question());
    EXPECT_EQ(term.row_full(4).substr(0, question.size()), question);
    EXPECT_EQ(term.cursor(), (Position{4, int(question.size()) + 1})) << term.screen_text();
    EXPECT_EQ(term.cell(1, 2).text, "╒") << term.screen_text();
    EXPECT_EQ(term.cell(3, 2).text, "╘") << term.screen_text();

    term.type("n");
    ASSERT_TRUE(wait_for_fresh_prompt());
    EXPECT_EQ(term.row_full(prompt_row).substr(0, prompt_second_row.size()), prompt_second_row);
    EXPECT_EQ(term.cell(1, 2).text, "╒");
}

struct LookUpCase {
    const char* line;
    std::vector<std::string> rows;  // from the row under the prompt down to the summary line
};

// One session runs them in turn, each ended by its key, x among them: a key
// at the key wait only continues.
TEST_F(LookUpScreen, HitLinesAnEmptyRowAndTheSummaryFollowTheTypedLine)
{
    const LookUpCase cases[] = {
        {"mel*",
         {" mel: sand", " melka: small stone", " melo: stone", "",
          " 3 hits found in Czech dictionary"}},
        {"\\sand", {" mel: sand", "", " 1 hits found in Czech dictionary"}},
        {"mex", {"", " No hit(s) found for mex in 4 records"}},
        {"?ara", {" nara: river", "", " 1 hits found in Czech dictionary"}},
        // '?' takes the record's final newline.
        {"mel: sand?*", {" mel: sand", "", " 1 hits found in Czech dictionary"}},
        {"mel: sand?", {"", " No hit(s) found for mel: sand? in 4 records"}},
    };
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    for (const LookUpCase& c : cases) {
        SCOPED_TRACE(c.line);
        enter(c.line);
        const int summary_row = first_result_row + int(c.rows.size()) - 1;
        ASSERT_TRUE(term.wait_for_row(summary_row, c.rows.back()));
        EXPECT_EQ(term.row_text(prompt_row), std::string(prompt_second_row) + c.line);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(term.row_text(first_result_row + int(i)), c.rows[i])
                << "row " << first_result_row + int(i) << "\n" << term.screen_text();
        for (int r = summary_row + 1; r <= Terminal::rows; ++r)
            EXPECT_EQ(term.row_text(r), "") << "row " << r << "\n" << term.screen_text();
        EXPECT_EQ(term.cursor(), (Position{summary_row, int(c.rows.back().size()) + 1}))
            << "the key wait's echo goes after the summary line\n" << term.screen_text();
        term.type("x");
        ASSERT_TRUE(wait_for_fresh_prompt());
    }
}

TEST_F(LookUpScreen, F3BringsBackThePreviousLineAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    enter("Mel*");
    ASSERT_TRUE(term.wait_for_row(10, " 3 hits found in Czech dictionary"));
    term.press(Key::enter);
    ASSERT_TRUE(wait_for_fresh_prompt());

    term.press(Key::f3);
    const std::string recalled = std::string(prompt_second_row) + "Mel*";
    ASSERT_TRUE(term.wait_for_row(prompt_row, recalled));
    EXPECT_EQ(term.cursor(), (Position{prompt_row, int(recalled.size()) + 1}));
    term.press(Key::enter);
    ASSERT_TRUE(term.wait_for_row(10, " 3 hits found in Czech dictionary"));
    EXPECT_EQ(term.row_text(6), " mel: sand");
}

// Thirty records: the hits of "*" scroll the screen, and the rows that
// scroll in must be grey as well.
TEST_F(ProgramTest, EveryCellIsBlackOnLightGreyBlanksIncluded)
{
    dir.write("$vtrove.dic", test::generated_records(30));

    start();
    ASSERT_TRUE(term.wait_for_text("<Press ENTER to Continue>"));
    EXPECT_TRUE(all_cells_are(term, 0, 7)) << "the introduction screen";
    term.press(Key::enter);
    ASSERT_TRUE(term.wait_for_text(question));
    term.type("n");
    ASSERT_TRUE(wait_for_fresh_prompt());
    EXPECT_TRUE(all_cells_are(term, 0, 7)) << "the prompt";

    enter("*");
    ASSERT_TRUE(term.wait_for_row(Terminal::rows, " 30 hits found in Czech dictionary"));
    EXPECT_EQ(term.row_text(Terminal::rows - 2), " a00029: word 29");
    EXPECT_TRUE(all_cells_are(term, 0, 7)) << "after the screen scrolled";

    term.type("k");
    ASSERT_TRUE(wait_for_fresh_prompt());
    EXPECT_TRUE(all_cells_are(term, 0, 7)) << "the prompt after a scrolled screen";
}

// A hit, then a quarter of a gigabyte without one (a hole in a sparse file:
// NUL bytes, no record, nothing on the disk), then a hit: the scan takes
// far longer than the output's longest wait, and the first hit is on the
// screen while it goes on, not only with the summary.
TEST_F(ProgramTest, TheFirstHitShowsWhileALongLookUpGoesOn)
{
    const std::string early = "<ab>house\n";
    const std::string late = "\n<ac>house\n";
    const off_t hole = off_t{256} << 20;
    const std::string name = dir.path() + "/$vtrove.dic";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const bool written = ::pwrite(fd, early.data(), early.size(), 0) == ssize_t(early.size()) &&
                         ::pwrite(fd, late.data(), late.size(), hole) == ssize_t(late.size());
    ::close(fd);
    ASSERT_TRUE(written);

    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    enter("\\house");
    ASSERT_TRUE(term.wait_for_row(first_result_row, " ab: house"));
    EXPECT_EQ(term.row_text(first_result_row + 3), "") << "the summary came with the first hit\n"
                                                       << term.screen_text();
    // However slow the build, the look-up ends.
    ASSERT_TRUE(term.wait_for_row(first_result_row + 3, " 2 hits found in Czech dictionary",
                                  std::chrono::minutes(2)));
    EXPECT_EQ(term.row_text(first_result_row + 1), " ac: house") << term.screen_text();
    term.type("x");
    ASSERT_TRUE(wait_for_fresh_prompt());
}

}  // namespace
}  // namespace vt::e2e
