/*
 * Runs the console's gets on a scripted console and compares the line it hands back with the
 * expected one. A table case may first enter a previous line, which becomes the template for f1,
 * right and f3; it then queues its keys, calls gets and checks the line against the first row of
 * the screen as well. Further tests cover the limit of 89 characters, the end of input, and the
 * single reads getch and getche, which hand out an extended key as two codes. Keys must be queued
 * before the call that reads them, since an empty queue reads as the end of input.
 */
#include "console/console.h"

#include "tests/support/scripted_console.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vt {
namespace {

constexpr int f1 = extended_key(scan::f1);
constexpr int f3 = extended_key(scan::f3);
constexpr int right = extended_key(scan::right);
constexpr int left = extended_key(scan::left);

// Keys for one gets: text (with "\n" as Enter) and extended keys between.
struct Keys {
    std::vector<KeyRead> codes;
    Keys& text(std::string_view t)
    {
        // The cast keeps a byte such as 0x82 from turning negative where char is signed. The
        // member function key does not hide the namespace in key::enter, because a name before ::
        // is looked up among namespaces and types only.
        for (char c : t)
            codes.push_back(c == '\n' ? key::enter : static_cast<unsigned char>(c));
        return *this;
    }
    Keys& key(KeyRead k)
    {
        codes.push_back(k);
        return *this;
    }
};

struct EditCase {
    const char* name;
    const char* previous;   // the line entered before, for the template keys
    Keys keys;
    const char* line;       // nullptr: end of input
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// its raw bytes.
void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineEditor : public testing::TestWithParam<EditCase> {};

TEST_P(LineEditor, GivesTheEditedLine)
{
    const EditCase& c = GetParam();
    test::ScriptedConsole con;
    // The start text makes a gets that returns true without writing a line fail the comparison
    // below.
    char line[line_size] = "untouched";
    // The previous line goes through gets itself, so that the editor remembers it as its template.
    // The clear afterwards puts the edited line on row 1, where the screen checks look for it.
    if (c.previous != nullptr) {
        con.type(c.previous);
        con.type("\n");
        ASSERT_TRUE(con.gets(line));
        con._clearscreen(0);
    }
    for (KeyRead k : c.keys.codes)
        con.press(k);
    bool got = con.gets(line);
    if (c.line == nullptr) {
        EXPECT_FALSE(got);
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_STREQ(line, c.line);
    // What the screen shows is the line, and Enter stays on its row.
    EXPECT_EQ(con.row_trimmed(1), c.line);
    EXPECT_EQ(con.cursor_row(), 1);
}

// Template keys copy from the position reached so far: after "xy" over the template "melo", f3
// adds "lo" and gives "xylo", while f1 and right take one character each, "m" and "e". Ctrl-D ends
// the input only at the start of a line, and Ctrl-Z only if it still stands there at Enter.
// Running out of keys after "mel" still gives that line; with nothing typed it is the end of
// input.
INSTANTIATE_TEST_SUITE_P(Keys, LineEditor, testing::Values(
    EditCase{"plain", nullptr, Keys().text("mel*\n"), "mel*"},
    EditCase{"backspace", nullptr, Keys().text("melx").key(key::backspace).text("o\n"), "melo"},
    EditCase{"left_is_backspace", nullptr, Keys().text("melx").key(left).text("o\n"), "melo"},
    EditCase{"backspace_at_start", nullptr, Keys().key(key::backspace).text("a\n"), "a"},
    EditCase{"escape_clears", nullptr, Keys().text("abc").key(key::escape).text("de\n"), "de"},
    EditCase{"f3_rest", "Mel*", Keys().key(f3).text("\n"), "Mel*"},
    EditCase{"f3_from_position", "melo", Keys().text("xy").key(f3).text("\n"), "xylo"},
    EditCase{"f1_one", "melo", Keys().key(f1).key(right).text("x\n"), "mex"},
    EditCase{"f3_past_template", "ab", Keys().text("abcd").key(f3).text("\n"), "abcd"},
    EditCase{"controls_refused", nullptr, Keys().text("a\tb\x01\n"), "ab"},
    EditCase{"high_bytes_kept", nullptr, Keys().text("\x82\xA0\n"), "\x82\xA0"},
    EditCase{"other_keys_ignored", nullptr,
             Keys().text("a").key(extended_key(scan::up)).key(extended_key(scan::f10)).text("b\n"), "ab"},
    EditCase{"alt_letter_ignored", nullptr, Keys().text("mel").key(extended_key(scan::alt_z + 1)).text("\n"), "mel"},
    EditCase{"character_without_a_byte_adds_nothing", nullptr,
             Keys().text("a").key(KeyRead::Event::refused).text("b\n"), "ab"},
    EditCase{"ctrl_d_at_start", nullptr, Keys().key(key::ctrl_d).text("abc\n"), nullptr},
    EditCase{"ctrl_z_enter", nullptr, Keys().key(key::ctrl_z).text("\n"), nullptr},
    EditCase{"ctrl_z_undone", nullptr, Keys().key(key::ctrl_z).key(key::backspace).text("a\n"), "a"},
    EditCase{"ctrl_d_inside", nullptr, Keys().text("a").key(key::ctrl_d).text("b\n"), "ab"},
    EditCase{"eof_mid_line", nullptr, Keys().text("mel"), "mel"},
    EditCase{"eof_at_start", nullptr, Keys(), nullptr}),
    [](const testing::TestParamInfo<EditCase>& param_info) { return param_info.param.name; });

TEST(LineEditorLimit, KeepsAtMost89CharactersAndRingsForTheRest)
{
    test::ScriptedConsole con;
    con.type(std::string(10000, 'a') + "\n" + "next\n");
    char line[line_size];
    ASSERT_TRUE(con.gets(line));
    EXPECT_EQ(std::string(line), std::string(89, 'a'));
    // Only a lower bound: the test does not fix how many bells the 9911 refused characters ring.
    EXPECT_GE(con.bells(), 1);
    // The rest of the long line is gone; the next line starts clean.
    ASSERT_TRUE(con.gets(line));
    EXPECT_STREQ(line, "next");
}

TEST(LineEditorLimit, F3StopsAtTheLimit)
{
    test::ScriptedConsole con;
    con.type(std::string(89, 'b') + "\n");
    char line[line_size];
    ASSERT_TRUE(con.gets(line));
    con.type("cc");
    con.press(f3);
    con.type("\n");
    ASSERT_TRUE(con.gets(line));
    // The typed "cc" covers two places, so f3 copies the template from its third character on: 87
    // of the 89, which fills the line exactly.
    EXPECT_EQ(std::string(line), "cc" + std::string(87, 'b'));
}

TEST(LineEditorEnd, EndOfInputLeavesTheLineAndStaysEnded)
{
    test::ScriptedConsole con;
    char line[line_size] = "old";
    con.press(key::ctrl_d);
    EXPECT_FALSE(con.gets(line));
    EXPECT_STREQ(line, "old");
    EXPECT_EQ(con.getch(), key_eof);
}

TEST(KeyReads, AFunctionKeyGivesTwoCodesAndFlushDropsTheSecond)
{
    test::ScriptedConsole con;
    con.press(extended_key(scan::f3));
    con.type("a");
    con.press(extended_key(scan::home));
    EXPECT_EQ(con.getch(), 0);
    EXPECT_EQ(con.getch(), scan::f3);
    EXPECT_EQ(con.getche(), 'a');
    EXPECT_EQ(con.getche(), 0);
    // The read before gave the 0 of the home key and left its scan code pending. The flush drops
    // that code, so the next read finds the end of input.
    con.fflush_stdin();
    EXPECT_EQ(con.getch(), key_eof);
    EXPECT_EQ(con.output(), "a");
}

TEST(KeyReads, ACharacterWithoutAByteIsTheUnnamedKeyAtAKeyWaitAndABellInALine)
{
    test::ScriptedConsole con;
    con.press(KeyRead::Event::refused);
    EXPECT_EQ(con.getch(), 0);
    EXPECT_EQ(con.getch(), scan::unnamed);
    char line[line_size] = "";
    con.press(KeyRead::Event::refused);
    con.type("\n");
    ASSERT_TRUE(con.gets(line));
    EXPECT_STREQ(line, "");
    // Exactly one bell, from gets: the same key read through getch above rang none.
    EXPECT_EQ(con.bells(), 1);
}

}  // namespace
}  // namespace vt
