#include "dialogue/main_loop.h"
#include "dialogue/screens.h"
#include "version.h"

#include "tests/support/scripted_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

const std::string rule(76, '\xCD');
const std::string box_top = " \xD5" + rule + "\xB8";
const std::string box_bottom = " \xD4" + rule + "\xBE";
const std::string credit = "(c) 2026 VerbaTrove   ";

// A row as the screen holds it: text from column 1, blanks up to column 80.
std::string full_row(const std::string& text)
{
    return text + std::string(80 - text.size(), ' ');
}

// One run of text at a fixed place in a row.
struct Span {
    int first_column;
    std::string text;
};

// Lays spans end to end, failing if one does not start where the last ended.
std::string tile(const std::vector<Span>& spans)
{
    std::string row;
    for (const Span& s : spans) {
        EXPECT_EQ(static_cast<int>(row.size()) + 1, s.first_column) << s.text;
        row += s.text;
    }
    return row;
}

// A console in the colours the dialogue sets before its first screen.
class Screens : public testing::Test {
protected:
    Screens()
    {
        con._settextcolor(dialogue_text_colour);
        con._setbkcolor(dialogue_background);
    }

    void expect_all_cells_black_on_grey(const test::Screen& s)
    {
        for (int r = 1; r <= test::Screen::rows; ++r)
            for (int c = 1; c <= test::Screen::columns; ++c) {
                ASSERT_EQ(s.cell(r, c).fg, 0) << r << "," << c;
                ASSERT_EQ(s.cell(r, c).bg, 7) << r << "," << c;
            }
    }

    test::ScriptedConsole con;
};

TEST_F(Screens, BannerRowsStandInTheirColumnsAndTheCursorRightOfTheCorner)
{
    con.printf(" search output that the banner must clear away\n more\n");
    show_title(con);

    // The build's version, then blanks up to the credit in column 56.
    const std::string version = program_version;

    const std::string middle = tile({
        {1, " "},
        {2, "\xB3"},
        {3, " "},
        {4, "VerbaTrove"},
        {14, " "},
        {15, version},
        {15 + static_cast<int>(version.size()), std::string(41 - version.size(), ' ')},
        {56, credit},
        {78, " "},
        {79, "\xB3"},
    });
    test::Screen s = con.screen();
    EXPECT_EQ(s.row(1), full_row(box_top));
    EXPECT_EQ(s.row(2), full_row(middle));
    EXPECT_EQ(s.row(3), full_row(box_bottom));
    for (int r = 4; r <= 25; ++r)
        EXPECT_EQ(s.row_trimmed(r), "") << r;

    // The right bar stands under the top corner and over the bottom one.
    EXPECT_EQ(s.cell(1, 79).ch, 0xB8);
    EXPECT_EQ(s.cell(2, 79).ch, 0xB3);
    EXPECT_EQ(s.cell(3, 79).ch, 0xBE);
    EXPECT_EQ(s.cell(1, 2).ch, 0xD5);
    EXPECT_EQ(s.cell(3, 2).ch, 0xD4);
    EXPECT_EQ(s.cursor_row, 3);
    EXPECT_EQ(s.cursor_column, 80);

    // No line end after the bottom row, and nothing read from the keyboard.
    EXPECT_FALSE(con.output().ends_with("\n"));
    EXPECT_EQ(con.clears(), 1);
    expect_all_cells_black_on_grey(s);
    EXPECT_EQ(con.fg(), 0);
    EXPECT_EQ(con.bg(), 7);
}

TEST_F(Screens, TextAfterTheBannerStartsOnTheRowBelowIt)
{
    show_title(con);
    con.printf("\n Would you like instructions? (y/n): ");
    EXPECT_EQ(con.row_trimmed(3), box_bottom);
    EXPECT_EQ(con.row_trimmed(4), " Would you like instructions? (y/n):");
}

// The intro screen's rows from row 4 on; an empty entry is an empty row,
// nullptr a row whose words are ours and whose width is checked below.
const char* const intro_rows[] = {
    "",
    nullptr,
    nullptr,
    "",
    "          A cleaner interface, the handling of wildcards (?, *), and          ",
    "    English -> Czech translation as well as Czech -> English translation.     ",
    "",
    nullptr,
    nullptr,
    "",
    nullptr,
    nullptr,
    nullptr,
    "",
    nullptr,
    "",
    "Fine Print:                                                                   ",
    "No responsibility is taken for errors or ommissions in the translation. If an ",
    "exact translation is required, utilize the services of a reputable translator.",
    "",
    "<Press ENTER to Continue>                    VerbaTrove (c) 2026 VerbaTrove   ",
};

TEST_F(Screens, IntroductionScreenRowByRow)
{
    con.checkpoint();
    con.type("q");
    show_intro(con);
    ASSERT_EQ(con.checkpoints().size(), 1u);
    const test::Screen& s = con.checkpoints()[0];

    const std::string middle = tile({
        {1, " "},
        {2, "\xB3"},
        {3, std::string(32, ' ')},
        {35, "VerbaTrove"},
        {45, std::string(34, ' ')},
        {79, "\xB3"},
    });
    EXPECT_EQ(s.row(1), full_row(box_top));
    EXPECT_EQ(s.row(2), full_row(middle));
    EXPECT_EQ(s.row(3), full_row(box_bottom));

    int r = 4;
    for (const char* text : intro_rows) {
        if (text == nullptr) {
            EXPECT_EQ(s.cell(r, 1).ch, ' ') << "row " << r;
            EXPECT_NE(s.row_trimmed(r), "") << "row " << r;
        } else if (*text == '\0') {
            EXPECT_EQ(s.row_trimmed(r), "") << "row " << r;
        } else {
            EXPECT_EQ(s.row(r), full_row(std::string(" ") + text)) << "row " << r;
        }
        ++r;
    }
    EXPECT_EQ(r, 25);
    EXPECT_EQ(s.row_trimmed(25), "");
    EXPECT_EQ(s.cursor_row, 25);
    EXPECT_EQ(s.cursor_column, 1);
    expect_all_cells_black_on_grey(s);
}

TEST_F(Screens, EveryIntroductionRowIsWrittenSeventyNineColumnsWide)
{
    // The screen cannot tell trailing blanks from cleared cells: the bytes can.
    con.type("q");
    show_intro(con);
    std::string out = con.output();
    ASSERT_TRUE(out.ends_with("\n"));
    out.pop_back();

    std::vector<std::string> rows;
    for (std::size_t start = 0;;) {
        std::size_t end = out.find('\n', start);
        rows.push_back(out.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ASSERT_EQ(rows.size(), 24u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int row = static_cast<int>(i) + 1;
        bool empty_row = row == 4 || row == 7 || row == 10 || row == 13 || row == 17 ||
                         row == 19 || row == 23;
        if (empty_row) {
            EXPECT_EQ(rows[i], "") << "row " << row;
        } else {
            EXPECT_EQ(rows[i].size(), 79u) << "row " << row << ": " << rows[i];
            EXPECT_EQ(rows[i][0], ' ') << "row " << row;
        }
    }
}

TEST_F(Screens, TheCreditTextIsTheSameInBannerAndContinueLine)
{
    show_title(con);
    std::string banner = con.screen().row(2).substr(55, 22);
    con.type("q");
    show_intro(con);
    std::string continue_line = con.screen().row(24).substr(57, 22);
    EXPECT_EQ(banner, credit);
    EXPECT_EQ(continue_line, credit);
    EXPECT_NE(credit.find("2026"), std::string::npos);
}

TEST_F(Screens, AnyKeyEndsTheIntroductionAndOnlyOneCodeIsTaken)
{
    for (int key : {int{'q'}, int{'7'}, key::escape, key::enter, int{' '}}) {
        test::ScriptedConsole c;
        c.press(key);
        c.type("y");  // typed ahead: left for the instructions question
        show_intro(c);
        EXPECT_EQ(c.keys_left(), 1u) << key;
        EXPECT_EQ(c.getch(), 'y') << key;
        EXPECT_TRUE(c.output().ends_with("\n")) << "key echoed: " << key;
    }
    // A function key is two codes: the intro takes the 0, the next read the scan code.
    test::ScriptedConsole c;
    c.press(extended_key(scan::f1));
    show_intro(c);
    EXPECT_EQ(c.getch(), scan::f1);
}

}  // namespace
}  // namespace vt
