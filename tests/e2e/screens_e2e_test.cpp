// The fixed screens on a real terminal: the introduction screen and the
// banner as glyphs in black on light grey, and the help pages, shipped ones
// and missing ones, each waiting for its key.
#include "tests/e2e/program.h"

#include "platform/charset.h"
#include "version.h"
#include "tests/support/read_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::e2e {
namespace {

// The glyphs are several bytes long in UTF-8, so std::string's count-and-char constructor cannot
// repeat them. A count of zero or less gives an empty string.
std::string repeat(std::string_view glyph, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += glyph;
    return out;
}

// One blank, a corner, 76 bars, a corner and one blank make 80 columns, with the corners in
// columns 2 and 79. The outer blanks count, as these are compared with row_full.
const std::string box_top = " ╒" + repeat("═", 76) + "╕ ";
const std::string box_bottom = " ╘" + repeat("═", 76) + "╛ ";

// A help page shipped with the program, as the rows a terminal shows:
// code page 437 turned into its glyphs, trailing blanks trimmed.
std::vector<std::string> shipped_page_rows(const std::string& name)
{
    std::string bytes = test::read_file(std::string(VT_DATA_DIR) + "/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    std::vector<std::string> rows(1);
    for (char c : bytes) {
        if (c == '\n') {
            rows.emplace_back();
            continue;
        }
        char utf8[4];
        rows.back().append(utf8, utf8_encode(cp437_glyphs[static_cast<unsigned char>(c)], utf8));
    }
    for (std::string& row : rows)
        row.erase(row.find_last_not_of(' ') + 1);
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

// In the order the program shows them, which the tests below step through. The first two are also
// the pages of the h command.
const char* const page_names[] = {
    "$vtrove.tx2", "$vtrove.tx3", "$vtrove.tx4", "$vtrove.tx5",
    "$vtrove.tx6", "$vtrove.tx7", "$vtrove.tx8",
};

class ScreensOnATerminal : public ProgramTest {
protected:
    // The folder holds the seven shipped pages.
    void SetUp() override
    {
        for (const char* name : page_names)
            dir.write(name, test::read_file(std::string(VT_DATA_DIR) + "/" + name));
    }

    // Waits for the whole page on an otherwise empty screen.
    testing::AssertionResult wait_for_page(const std::vector<std::string>& rows)
    {
        return term.wait_until(
            [&] {
                for (int r = 1; r <= Terminal::rows; ++r) {
                    // Screen rows count from 1, the vector from 0. Rows past the page's end must
                    // be blank, so remains of an earlier screen keep the wait going.
                    std::size_t i = static_cast<std::size_t>(r - 1);
                    if (term.row_text(r) != (i < rows.size() ? rows[i] : std::string()))
                        return false;
                }
                return true;
            },
            "the page starting \"" + (rows.empty() ? std::string() : rows[0]) + "\"");
    }

    testing::AssertionResult wait_for_error_screen(const std::string& name)
    {
        return wait_for_page({"", " Error in opening file " + name});
    }
};

TEST_F(ScreensOnATerminal, IntroductionScreenAndBannerAsTheyShow)
{
    start();
    // Row 24 is the lowest row with text; once it stands, the rows above are read without further
    // waiting.
    ASSERT_TRUE(term.wait_for_row(24, " <Press ENTER to Continue>                    "
                                      "VerbaTrove (c) 2026 VerbaTrove"));
    EXPECT_EQ(term.row_full(1), box_top);
    EXPECT_EQ(term.row_full(2), " │" + std::string(32, ' ') + "VerbaTrove" +
                                    std::string(34, ' ') + "│ ");
    EXPECT_EQ(term.row_full(3), box_bottom);
    EXPECT_EQ(term.row_text(8),
              "           A cleaner interface, the handling of wildcards (?, *), and");
    EXPECT_EQ(term.row_text(9),
              "     English -> Czech translation as well as Czech -> English translation.");
    EXPECT_EQ(term.row_text(20), " Fine Print:");
    EXPECT_EQ(term.row_text(21),
              " No responsibility is taken for errors or ommissions in the translation. If an");
    EXPECT_EQ(term.row_text(22),
              " exact translation is required, utilize the services of a reputable translator.");
    // These two lists and the rows compared by text cover all 25 rows: here the blank ones, next
    // those that need only hold something.
    for (int r : {4, 7, 10, 13, 17, 19, 23, 25})
        EXPECT_EQ(term.row_text(r), "") << "row " << r << "\n" << term.screen_text();
    for (int r : {5, 6, 11, 12, 14, 15, 16, 18})
        EXPECT_NE(term.row_text(r), "") << "row " << r << "\n" << term.screen_text();
    EXPECT_EQ(term.cursor(), (Position{25, 1}));
    EXPECT_TRUE(all_cells_are(term, 0, 7)) << "the introduction screen";

    // Any key goes on, and is not shown.
    term.type("q");
    ASSERT_TRUE(term.wait_for_text(question));
    EXPECT_EQ(term.row_full(1), box_top);
    const std::string version = program_version;
    // 14 columns up to the version, 41 for the version and its padding, and 25 after it make 80.
    // The version must not be longer than 41 characters, as the subtraction is unsigned.
    EXPECT_EQ(term.row_full(2), " │ VerbaTrove " + version + std::string(41 - version.size(), ' ') +
                                    "(c) 2026 VerbaTrove    │ ");
    EXPECT_EQ(term.row_full(3), box_bottom);
    // Looks the right edge up by column, where string sizes would count bytes.
    EXPECT_EQ(term.cell(1, 79).text, "╕");
    EXPECT_EQ(term.cell(2, 79).text, "│");
    EXPECT_EQ(term.cell(3, 79).text, "╛");
    // row_text trims trailing blanks, so the question's last blank is cut off here. An echoed q
    // would make the row differ.
    EXPECT_EQ(term.row_text(4), std::string(question.substr(0, question.size() - 1)));
    EXPECT_TRUE(all_cells_are(term, 0, 7)) << "the banner";
}

TEST_F(ScreensOnATerminal, YesShowsTheSevenShippedPagesInTurn)
{
    ASSERT_NO_FATAL_FAILURE(reach_question());
    term.type("y");
    // A key is sent only after its page stands complete, so it cannot end the wait of an earlier
    // one. The last key leads to the prompt.
    for (const char* name : page_names) {
        SCOPED_TRACE(name);
        std::vector<std::string> rows = shipped_page_rows(name);
        ASSERT_TRUE(wait_for_page(rows));
        EXPECT_TRUE(all_cells_are(term, 0, 7));
        EXPECT_LE(term.cursor().row, Terminal::rows);
        term.type("k");
    }
    ASSERT_TRUE(wait_for_fresh_prompt());
}

TEST_F(ScreensOnATerminal, HelpShowsTheFirstTwoPagesThenThePrompt)
{
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    // The second round also shows that help opens again from the prompt it returned to, with the
    // other case of the letter.
    for (int round = 0; round < 2; ++round) {
        enter(round == 0 ? "h" : "H");
        ASSERT_TRUE(wait_for_page(shipped_page_rows("$vtrove.tx2")));
        term.press(Key::enter);
        ASSERT_TRUE(wait_for_page(shipped_page_rows("$vtrove.tx3")));
        term.press(Key::escape);
        ASSERT_TRUE(wait_for_fresh_prompt());
    }
}

TEST_F(ScreensOnATerminal, AMissingPageShowsItsErrorAndTheListGoesOn)
{
    // Removed after SetUp and before the program starts: the first page of the list and one from
    // its middle.
    dir.remove("$vtrove.tx2");
    dir.remove("$vtrove.tx5");
    ASSERT_NO_FATAL_FAILURE(reach_question());
    term.type("Y");
    for (const char* name : page_names) {
        SCOPED_TRACE(name);
        std::string n = name;
        if (n == "$vtrove.tx2" || n == "$vtrove.tx5") {
            ASSERT_TRUE(wait_for_error_screen(n));
            // The message is plain ASCII, so its size is its width: " Error in opening file
            // $vtrove.tx2" has 34 characters, and the cursor waits in column 35.
            EXPECT_EQ(term.cursor(), (Position{2, int(term.row_text(2).size()) + 1}));
            EXPECT_TRUE(all_cells_are(term, 0, 7));
        } else {
            ASSERT_TRUE(wait_for_page(shipped_page_rows(name)));
        }
        term.type(" ");
    }
    ASSERT_TRUE(wait_for_fresh_prompt());
    enter("x");
    EXPECT_TRUE(term.wait_exit().exited_with(0));
}

// Every key ends a key wait, F11 and F12 too: each gives two codes, 0 and
// its scan code, and the wait takes the first. The second ends the next
// wait, if one follows at once, and is dropped by the prompt.
enum class KeyWait { introduction, question, help_page, last_help_page, look_up };

struct KeyWaitCase {
    const char* name;
    Key key;
    KeyWait wait;
    const char* bytes = nullptr;   // sent in the key's place, when given
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the struct's
// bytes.
void PrintTo(const KeyWaitCase& c, std::ostream* out)
{
    *out << c.name;
}

class EveryKeyEndsAKeyWait : public ScreensOnATerminal,
                             public testing::WithParamInterface<KeyWaitCase> {};

// Each case walks to one key wait, sends its key once and must arrive at a fresh prompt. The
// look-up afterwards shows that no second code was left in the line.
TEST_P(EveryKeyEndsAKeyWait, FunctionKeysToo)
{
    const KeyWaitCase& c = GetParam();
    const auto press = [&] {
        if (c.bytes != nullptr)
            term.send(c.bytes);
        else
            term.press(c.key);
    };
    // Must come before the switch, whose branches start the program.
    dir.write("$vtrove.dic", std::string(six_records));
    switch (c.wait) {
    case KeyWait::introduction:
        // The scan code answers the instructions question: not y, so no pages.
        start();
        // Not reach_question(), which would end this screen with Enter before the tested key is
        // sent.
        ASSERT_TRUE(term.wait_for_text("<Press ENTER to Continue>"));
        press();
        break;
    case KeyWait::question:
        ASSERT_NO_FATAL_FAILURE(reach_question());
        press();
        break;
    case KeyWait::help_page:
    // From the first page, one key must pass both pages: 0 ends the first and the scan code the
    // second. From the last page the scan code is left for the prompt to drop.
    case KeyWait::last_help_page:
        // The scan code ends a help page's wait once the page is drawn.
        ASSERT_NO_FATAL_FAILURE(reach_prompt());
        enter("h");
        ASSERT_TRUE(wait_for_page(shipped_page_rows("$vtrove.tx2")));
        if (c.wait == KeyWait::last_help_page) {
            term.type("k");
            ASSERT_TRUE(wait_for_page(shipped_page_rows("$vtrove.tx3")));
        }
        press();
        break;
    case KeyWait::look_up:
        ASSERT_NO_FATAL_FAILURE(reach_prompt());
        enter("mel");
        // The hit is on row 6, a blank row follows, and the summary is on row 8.
        ASSERT_TRUE(term.wait_for_row(8, " 1 hits found in Czech dictionary"));
        press();
        break;
    }
    ASSERT_TRUE(wait_for_fresh_prompt());
    // Nothing of the key was typed: the line holds only what comes now.
    enter("mel");
    ASSERT_TRUE(term.wait_for_row(8, " 1 hits found in Czech dictionary"));
    EXPECT_EQ(term.row_text(prompt_row), std::string(prompt_second_row) + "mel");
    term.type("k");
    ASSERT_TRUE(wait_for_fresh_prompt());
    enter("x");
    EXPECT_TRUE(term.wait_exit().exited_with(0));
}

// Where bytes are given, the Key value is not used. In a new Alt case mind the hex escape: "\x1b"
// directly followed by a to f or a digit reads on as one longer escape, so split the literal
// there.
const KeyWaitCase key_wait_cases[] = {
    {"F11AtTheIntroduction", Key::f11, KeyWait::introduction},
    {"F12AtTheIntroduction", Key::f12, KeyWait::introduction},
    {"F11AtTheInstructionsQuestion", Key::f11, KeyWait::question},
    {"F12AtTheInstructionsQuestion", Key::f12, KeyWait::question},
    {"F11AtAHelpPage", Key::f11, KeyWait::help_page},
    {"F12AtAHelpPage", Key::f12, KeyWait::help_page},
    {"F11AtTheLastHelpPage", Key::f11, KeyWait::last_help_page},
    {"F12AtTheLastHelpPage", Key::f12, KeyWait::last_help_page},
    {"F11AfterALookUp", Key::f11, KeyWait::look_up},
    {"F12AfterALookUp", Key::f12, KeyWait::look_up},
    // Alt-Y is no y: the instructions question takes its scan code.
    {"AltYAtTheIntroduction", Key::f12, KeyWait::introduction, "\x1by"},
    {"AltXAfterALookUp", Key::f12, KeyWait::look_up, "\x1bx"},
    {"EuroSignAtAHelpPage", Key::f12, KeyWait::help_page, "\xe2\x82\xac"},
    {"EuroSignAfterALookUp", Key::f12, KeyWait::look_up, "\xe2\x82\xac"},
};

// The names become part of the test names, so they must be unique and hold letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Keys, EveryKeyEndsAKeyWait, testing::ValuesIn(key_wait_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace vt::e2e
