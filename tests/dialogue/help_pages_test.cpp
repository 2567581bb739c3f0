/*
 * Checks that an instruction page reaches a cleared screen byte for byte and waits there for one
 * key code, that the dialogue shows its pages in the right order, and that the pages shipped with
 * the program fit the screen. The input is scripted: a test first queues keys and checkpoints,
 * then runs show_instr or the whole dialogue, and only afterwards looks at the screens kept. A
 * checkpoint keeps the screen as it stands when the key queued after it is about to be read, so
 * its place among the keys decides what it sees.
 */
#include "dialogue/help_pages.h"
#include "dialogue/show_instr.h"

#include "dialogue/main_loop.h"
#include "tests/support/prompt_text.h"
#include "tests/support/read_file.h"
#include "tests/support/scripted_console.h"
#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace vt {
namespace {

// Shows single pages from a temporary folder. The folder is declared before the Files made from
// its descriptor, because members are initialised in that order and destroyed in reverse.
class HelpPage : public testing::Test {
protected:
    void show(const char* name) { show_instr(con, files, name); }

    test::TempDir dir;
    Files files{dir.fd()};
    test::ScriptedConsole con;
};

TEST_F(HelpPage, AMissingPageNamesItselfOnRowTwoAndWaitsForAKey)
{
    // The second name holds printf conversions: it must appear as it is, not be used as a format.
    for (const char* name : {"$vtrove.tx9", "100%s%d.txt"}) {
        test::ScriptedConsole c;
        c.printf("old screen");
        c.checkpoint();
        c.type("k");
        show_instr(c, files, name);
        ASSERT_EQ(c.checkpoints().size(), 1u);
        const test::Screen& s = c.checkpoints()[0];
        EXPECT_EQ(s.row_trimmed(1), "") << name;
        EXPECT_EQ(s.row_trimmed(2), std::string(" Error in opening file ") + name);
        EXPECT_EQ(s.cursor_row, 2) << name;
        // The cursor waits right behind the message. For $vtrove.tx9 the row is 23 + 11 = 34
        // characters long, so the cursor is in column 35.
        EXPECT_EQ(s.cursor_column, static_cast<int>(s.row_trimmed(2).size()) + 1) << name;
        EXPECT_EQ(c.keys_left(), 0u) << name;
        EXPECT_EQ(c.clears(), 1) << name;
    }
    // The page exists in lower case, so the upper-case name below fails only because of its case.
    dir.write("$vtrove.tx2", "the page");
    con.type("k");
    show("$VTROVE.TX2");  // names are used as given, case included
    EXPECT_EQ(con.row_trimmed(2), " Error in opening file $VTROVE.TX2");
}

TEST_F(HelpPage, EveryByteOfThePageReachesTheScreenAsStored)
{
    std::string all_bytes;
    for (int b = 0; b < 256; ++b)
        all_bytes.push_back(static_cast<char>(b));
    // Runs longer than one piece of output, and zero bytes alone and in a row.
    const std::string page = all_bytes + std::string(1300, 'r') + std::string(3, '\0') + "after all";
    // The page has 256 + 1300 + 3 + 9 = 1568 bytes, more than the 1023 that one printf of the
    // console lets through, and its zero bytes would cut short anything that treats it as a C
    // string.
    dir.write("$vtrove.tx2", page);
    con.type("k");
    show("$vtrove.tx2");
    EXPECT_EQ(con.output(), page);
}

TEST_F(HelpPage, CarriageReturnsCtrlZAndFFAreOrdinaryBytes)
{
    // Text-mode reading on some systems ends at Ctrl-Z, and a 0xFF kept in a char can be mistaken
    // for the end of the file; the words after both must still appear.
    dir.write("$vtrove.tx2", " one\r\n two \x1A three \xFF four\r\n xy\rZ");
    con.checkpoint();
    con.type("k");
    show("$vtrove.tx2");
    const test::Screen& s = con.checkpoints()[0];
    EXPECT_EQ(s.row_trimmed(1), " one");
    EXPECT_EQ(s.row_trimmed(2), " two \x1A three \xFF four");
    EXPECT_EQ(s.row_trimmed(3), "Zxy");  // the lone CR went back to column 1
    EXPECT_EQ(s.cursor_row, 3);
    EXPECT_EQ(s.cursor_column, 2);
}

TEST_F(HelpPage, AnEmptyPageLeavesAClearedScreen)
{
    dir.write("$vtrove.tx2", "");
    con.printf("old screen");
    con.checkpoint();
    con.type("k");
    show("$vtrove.tx2");
    const test::Screen& s = con.checkpoints()[0];
    // The screen's text has a line end for each of its 25 rows, so a blank screen is 25 line ends.
    EXPECT_EQ(s.text(), std::string(25, '\n'));
    EXPECT_EQ(s.cursor_row, 1);
    EXPECT_EQ(s.cursor_column, 1);
    EXPECT_EQ(con.keys_left(), 0u);
}

TEST_F(HelpPage, APageLongerThanTheScreenScrollsToItsLastRows)
{
    std::string page;
    for (int i = 1; i <= 40; ++i)
        page += " line " + std::to_string(i) + "\n";
    page += " Press any key";
    dir.write("$vtrove.tx2", page);
    con.checkpoint();
    con.type("k");
    show("$vtrove.tx2");
    const test::Screen& s = con.checkpoints()[0];
    EXPECT_EQ(s.row_trimmed(1), " line 17");
    EXPECT_EQ(s.row_trimmed(24), " line 40");
    EXPECT_EQ(s.row_trimmed(25), " Press any key");
    EXPECT_EQ(con.output(), page);
}

TEST_F(HelpPage, EachPageTakesOneKeyCodeAndTypedAheadKeysPassTheNextPages)
{
    dir.write("a", "page a");
    dir.write("b", "page b");
    dir.write("c", "page c");
    // A function key is two codes: it passes two pages.
    con.press(extended_key(scan::f3));
    con.type("z");
    show("a");
    // The second code of F3 and the z are both still unread here, yet the count is 1: a function
    // key that is half read no longer counts.
    EXPECT_EQ(con.keys_left(), 1u);
    show("b");
    EXPECT_EQ(con.keys_left(), 1u);
    EXPECT_EQ(con.row_trimmed(1), "page b");
    show("c");
    EXPECT_EQ(con.keys_left(), 0u);
    EXPECT_EQ(con.row_trimmed(1), "page c");
    EXPECT_EQ(con.output(), "page apage bpage c");
}

// The whole dialogue in a folder holding the pages but no dictionary.
class PageLists : public testing::Test {
protected:
    // Each page's text is its own file name, so a kept screen tells which page was shown.
    PageLists()
    {
        for (const char* name : startup_pages)
            dir.write(name, std::string("page ") + name);
    }

    void run()
    {
        Files files(dir.fd());
        run_main(con, files);
    }

    // Queues one key per page, keeping the screen before each.
    void page_keys(int count)
    {
        for (int i = 0; i < count; ++i) {
            con.checkpoint();
            con.type("k");
        }
        // One more checkpoint for the screen after the last page. It needs a key queued behind it,
        // which is why the callers go on to type a command.
        con.checkpoint();
    }

    std::string page_row(std::size_t checkpoint)
    {
        // A page has its text on row 1, the message for a missing page stands on row 2 below an
        // empty row. Joined, the two rows give whichever was shown.
        const test::Screen& s = con.checkpoints().at(checkpoint);
        return s.row_trimmed(1) + s.row_trimmed(2);
    }

    test::TempDir dir;
    test::ScriptedConsole con;
};

TEST_F(PageLists, YesWalksAllSevenPagesInOrderAndAMissingOneDoesNotStopThem)
{
    const std::vector<std::string> shown = {
        "page $vtrove.tx2", "page $vtrove.tx3", "page $vtrove.tx4",
        " Error in opening file $vtrove.tx5",
        "page $vtrove.tx6", "page $vtrove.tx7", "page $vtrove.tx8",
    };
    dir.remove("$vtrove.tx5");
    for (char answer : {'y', 'Y'}) {
        // A fresh console for each answer, so that output and checkpoints of the first round do
        // not count in the second.
        con = test::ScriptedConsole();
        con.type(" ");
        con.press(answer);
        page_keys(7);
        con.type("x\n");
        run();
        // Seven pages, the missing one included since it waits for a key too, and the screen after
        // them.
        ASSERT_EQ(con.checkpoints().size(), 8u) << answer;
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(page_row(i), shown[i]) << answer << " page " << i;
        // Then the banner and the prompt.
        EXPECT_EQ(con.checkpoints()[7].cell(1, 2).ch, 0xD5) << answer;
        EXPECT_EQ(con.checkpoints()[7].row_trimmed(4), test::prompt_first_row);
    }
}

TEST_F(PageLists, AnyOtherAnswerShowsNoPage)
{
    con.type(" n");
    // Queued right after the answer, so it keeps the screen on which the first command is typed.
    con.checkpoint();
    con.type("x\n");
    run();
    EXPECT_EQ(con.output().find("page $vtrove"), std::string::npos);
    EXPECT_EQ(con.checkpoints()[0].row_trimmed(4), test::prompt_first_row);
}

TEST_F(PageLists, HelpShowsTheFirstTwoPagesEveryTime)
{
    con.type(" n");
    con.type("h\n");
    page_keys(2);
    con.type("H\n");
    page_keys(2);
    con.type("x\n");
    run();
    ASSERT_EQ(con.checkpoints().size(), 6u);
    // Each h leaves three checkpoints, two pages and the prompt after them, so the second round
    // starts at index 3.
    for (std::size_t first : {0u, 3u}) {
        EXPECT_EQ(page_row(first), "page $vtrove.tx2");
        EXPECT_EQ(page_row(first + 1), "page $vtrove.tx3");
        // 0xD5 is the upper left corner of a box in the PC character set, here the banner's.
        EXPECT_EQ(con.checkpoints()[first + 2].cell(1, 2).ch, 0xD5);
    }
}

// The pages that come with the program, as files.
std::string shipped_page(const char* name)
{
    std::string bytes = test::read_file(std::string(VT_DATA_DIR) + "/" + name);
    // An ASSERT cannot be used in a function that returns a value, so this only records the
    // failure and the callers go on with an empty page.
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

std::vector<std::string> split_rows(const std::string& page)
{
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(page.substr(start, end - start));
    // Text after the last line end is a row of its own, but a final line end opens none: "a\nb"
    // and "a\nb\n" both give two rows.
    if (start < page.size())
        rows.push_back(page.substr(start));
    return rows;
}

// A lead byte of UTF-8 followed by a continuation byte: text that was saved
// as UTF-8 and would show as two or three wrong glyphs.
bool holds_utf8_sequence(const std::string& page)
{
    // Written as i + 1 < size because size - 1 would wrap round for an empty page.
    for (std::size_t i = 0; i + 1 < page.size(); ++i) {
        auto lead = static_cast<unsigned char>(page[i]);
        auto next = static_cast<unsigned char>(page[i + 1]);
        // An e with acute accent, for example, is saved in UTF-8 as C3 A9. In a page meant for the
        // PC character set that pair would be a box character followed by another sign, which the
        // shipped pages must then avoid.
        if (lead >= 0xC2 && lead <= 0xF4 && next >= 0x80 && next <= 0xBF)
            return true;
    }
    return false;
}

// The build installs every page file of data/: each is one the program
// shows, and each page it shows is there; "h" shows pages of the list.
TEST(ShippedPages, AreTheFilesTheProgramShows)
{
    std::vector<std::string> in_data;
    for (const auto& entry : std::filesystem::directory_iterator(VT_DATA_DIR)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("$vtrove.tx"))
            in_data.push_back(name);
    }
    // Directory entries come in no fixed order, so both lists are sorted before they are compared.
    std::sort(in_data.begin(), in_data.end());
    std::vector<std::string> shown(std::begin(startup_pages), std::end(startup_pages));
    std::sort(shown.begin(), shown.end());
    // Equality works both ways: a stray page file fails as well as a missing one.
    EXPECT_EQ(in_data, shown);
    for (const char* name : help_command_pages)
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
}

TEST(ShippedPages, EachFitsTheScreenInThePcCharacterSetAndAsksForAKey)
{
    for (const char* name : startup_pages) {
        SCOPED_TRACE(name);
        std::string page = shipped_page(name);
        ASSERT_FALSE(page.empty());
        for (char c : page) {
            auto byte = static_cast<unsigned char>(c);
            // Line feed is the only control byte allowed, so a page saved with CR LF line ends or
            // with tabs fails here.
            ASSERT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F)) << "byte " << int(byte);
        }
        EXPECT_FALSE(holds_utf8_sequence(page));

        std::vector<std::string> rows = split_rows(page);
        // 24 rows at most, so that even a final line end leaves the cursor
        // on row 25 without scrolling.
        EXPECT_LE(rows.size(), 24u);
        EXPECT_LE(std::count(page.begin(), page.end(), '\n'), 24);
        for (const std::string& row : rows) {
            // A row of 79 leaves the last of the 80 columns free, so the text never wraps and a
            // row of the file stays a row of the screen.
            EXPECT_LE(row.size(), 79u) << row;
            if (!row.empty()) {
                EXPECT_EQ(row[0], ' ') << row;
            }
        }
        ASSERT_FALSE(rows.empty());
        EXPECT_NE(rows.back().find("Press any key"), std::string::npos) << rows.back();
    }
    EXPECT_EQ(split_rows(shipped_page("$vtrove.tx8")).back(), " Press any key to start.");
}

TEST(ShippedPages, EachShowsWholeWithoutScrolling)
{
    int data_dir = ::open(VT_DATA_DIR, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(data_dir, 0);
    // Reads the real data folder, not a temporary one, through the same call that the dialogue's
    // pages use.
    Files files(data_dir);
    for (const char* name : startup_pages) {
        SCOPED_TRACE(name);
        std::vector<std::string> rows = split_rows(shipped_page(name));
        test::ScriptedConsole con;
        con.checkpoint();
        con.type("k");
        show_instr(con, files, name);
        const test::Screen& s = con.checkpoints()[0];
        // The screen's rows come without trailing blanks, so those of the file are trimmed alike.
        // For a row that is empty or all blanks find_last_not_of gives npos, and adding 1 makes
        // the length 0.
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(s.row_trimmed(static_cast<int>(r) + 1),
                      rows[r].substr(0, rows[r].find_last_not_of(' ') + 1));
    }
    ::close(data_dir);
}

}  // namespace
}  // namespace vt
