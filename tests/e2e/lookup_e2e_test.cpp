// verbatrove-lookup on a real terminal: it writes its hits as plain lines,
// reads words typed at the terminal's own line editing, and leaves the
// terminal's modes as it found them.
#include "tests/e2e/terminal.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace vt::e2e {
namespace {

constexpr const char* dictionary = "<mel>sand\n<melka>small stone\n<pes>dog\n";

TEST(LookupOnATerminal, WritesItsHitsAndLeavesTheModes)
{
    test::TempDir dir;
    dir.write("$vtrove.dic", dictionary);
    Terminal term;
    term.start(VT_LOOKUP, dir.path(), {"mel*", "pes"});
    ASSERT_TRUE(term.wait_for_text("pes: dog"));
    EXPECT_TRUE(term.wait_exit().exited_with(0));
    EXPECT_EQ(term.row_text(1), "== mel*");
    EXPECT_EQ(term.row_text(2), "mel: sand");
    EXPECT_EQ(term.row_text(3), "melka: small stone");
    EXPECT_EQ(term.row_text(4), "== pes");
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
}

TEST(LookupOnATerminal, AnswersEachTypedLine)
{
    test::TempDir dir;
    dir.write("$vtrove.dic", dictionary);
    Terminal term;
    term.start(VT_LOOKUP, dir.path(), {"-c"});
    ASSERT_TRUE(term.wait_for_row(1, "verbatrove-lookup: reading one word a line until the end of input (Ctrl-D)"))
        << "a greeting, as it waits for words";
    term.type("mel*\r");
    ASSERT_TRUE(term.wait_for_text("2 mel*"));
    term.type("xyz\r");
    ASSERT_TRUE(term.wait_for_text("0 xyz"));
    term.ctrl('d');
    EXPECT_TRUE(term.wait_exit().exited_with(0));
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
}

}  // namespace
}  // namespace vt::e2e
