// The interactive program asked for a text on a real terminal: it prints
// it as any command-line program would, draws no screen and leaves the
// terminal's modes as they were.
#include "tests/e2e/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::e2e {
namespace {

struct TextCase {
    std::vector<std::string> args;
    std::string first_row;
    int status;
};

TEST(CommandLineOnATerminal, TextsLeaveTheTerminalAlone)
{
    const TextCase cases[] = {
        {{"--help"}, "usage: verbatrove [OPTIONS]", 0},
        {{"--version"}, "verbatrove " VT_VERSION, 0},
        {{"--bogus"}, "verbatrove: unknown option --bogus", 2},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.args[0]);
        test::TempDir dir;
        Terminal term;
        term.start(program_path(), dir.path(), c.args);
        ExitStatus status = term.wait_exit();
        EXPECT_TRUE(status.exited_with(c.status)) << status;
        EXPECT_EQ(term.row_text(1), c.first_row) << term.screen_text();
        EXPECT_EQ(term.output().find('\x1b'), std::string::npos) << "no control sequence";
        EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
    }
}

}  // namespace
}  // namespace vt::e2e
