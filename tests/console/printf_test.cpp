#include "console/console.h"

#include "tests/support/scripted_console.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

std::string printed(void (*print)(Console&))
{
    test::ScriptedConsole con;
    print(con);
    return con.output();
}

TEST(Printf, FormatsTheProgramsConversionsLikeTheCLibrary)
{
    EXPECT_EQ(printed([](Console& c) { c.printf(" %s", "mel: sand\n"); }), " mel: sand\n");
    EXPECT_EQ(printed([](Console& c) { c.printf("\n %d hits found", 40000); }), "\n 40000 hits found");
    EXPECT_EQ(printed([](Console& c) { c.printf("for %s in %d records", "\\x", -5); }), "for \\x in -5 records");
    EXPECT_EQ(printed([](Console& c) { c.printf("%c", 0xCD); }), "\xCD");
    // A zero byte is one byte written, not the end of the text.
    EXPECT_EQ(printed([](Console& c) { c.printf("%c", 0); }), std::string(1, '\0'));
    EXPECT_EQ(printed([](Console& c) { c.printf("%s", ""); }), "");
    // Anything else goes through the C library.
    EXPECT_EQ(printed([](Console& c) { c.printf("100%% %3d", 7); }), "100%   7");
}

TEST(Printf, CutsATextLongerThanItsBuffer)
{
    std::string text(5000, 'a');
    test::ScriptedConsole con;
    con.printf("%s", text.c_str());
    EXPECT_EQ(con.output(), std::string(1023, 'a'));
}

}  // namespace
}  // namespace vt
