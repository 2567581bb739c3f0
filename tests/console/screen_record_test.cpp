#include "console/screen_record.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vt {
namespace {

struct LastLinesCase {
    const char* text;
    int rows;
    const char* kept;
};

TEST(ScreenRecord, GivesTheLastLinesFromTheStartOfARow)
{
    const LastLinesCase cases[] = {
        {"a\nbb\nccc", 1, "ccc"},
        {"a\nbb\nccc", 2, "bb\nccc"},
        {"a\nbb\nccc", 3, "a\nbb\nccc"},
        {"a\nbb\nccc", 25, "a\nbb\nccc"},
        {"a\nbb\n", 1, ""},            // the cursor on a fresh row
        {"a\nbb\n", 2, "bb\n"},
        {"\n\n", 2, "\n"},
        {"", 25, ""},
        {"no line end", 0, "no line end"},
    };
    for (const LastLinesCase& c : cases) {
        ScreenRecord record;
        record.append(c.text);
        EXPECT_EQ(record.last_lines(c.rows), c.kept) << "\"" << c.text << "\", " << c.rows << " rows";
    }
}

TEST(ScreenRecord, KeepsNoBellsAndStartsAnewAtAClear)
{
    ScreenRecord record;
    record.append("one\n");
    record.clear();
    record.append("\atw\ao\a");
    record.append("\a");
    EXPECT_EQ(record.last_lines(25), "two");
}

// A look-up of many thousand hits: what is kept stays bounded, holds the
// last screenful and begins at the start of a line.
TEST(ScreenRecord, DropsWholeLinesThatScrolledOffLongAgo)
{
    ScreenRecord record;
    for (int i = 0; i < 100000; ++i)
        record.append(" a" + std::to_string(i) + ": word\n");
    record.append("\n 100000 hits found");
    EXPECT_EQ(record.last_lines(3), " a99999: word\n\n 100000 hits found");
    std::string_view all = record.last_lines(1000000);
    EXPECT_LT(all.size(), 200u * 1024);
    EXPECT_GT(all.size(), 32u * 1024);
    EXPECT_EQ(all.substr(0, 2), " a");
}

}  // namespace
}  // namespace vt
