/*
 * Runs the whole dialogue through run_main from keys scripted in advance, in a temporary folder
 * with the six-record dictionary. A script must follow the order in which the program reads: a key
 * for the introduction, one for the instructions question, then lines at the prompt, with one more
 * key after each answer. A checkpoint keeps the screen as it stood when the script got that far,
 * for layout and colours; the raw output shows what later clearing removed. The last tests add
 * side files, which reach the dialogue only when they are opened and passed to run_main.
 */
#include "dialogue/main_loop.h"

#include "dictionary/record.h"
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "tests/support/side_files_fixture.h"
#include "tests/support/scripted_console.h"
#include "tests/support/set_trailer.h"
#include "tests/support/prompt_text.h"
#include "tests/support/six_records.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace vt {
namespace {

using test::six_records;
const std::string prompt_1(test::prompt_first_row);
const std::string prompt_2(test::prompt_second_row);

// One run of the dialogue in a folder with the six-record dictionary.
class Dialogue : public testing::Test {
protected:
    Dialogue() { dir.write(dictionary_name, six_records); }

    // Opens the folder when called, so a test must write its extra files and its script first. con
    // outlives the run and can be examined afterwards.
    int run()
    {
        Files files(dir.fd());
        return run_main(con, files);
    }

    test::TempDir dir;
    test::ScriptedConsole con;
};

TEST_F(Dialogue, ALookUpShowsHitsAndSummaryUnderThePromptThenWaitsForAKey)
{
    con.type(" n");        // intro key, instructions question
    con.checkpoint();
    con.type("Mel*\n");
    con.checkpoint();
    con.type("q");         // the key after the result
    con.checkpoint();
    con.type("x\n");
    EXPECT_EQ(run(), 0);

    ASSERT_EQ(con.checkpoints().size(), 3u);
    const test::Screen& prompt = con.checkpoints()[0];
    EXPECT_EQ(prompt.row_trimmed(4), prompt_1);
    // The prompt ends in a blank that trimming takes off the row, so it is put back before
    // comparing.
    EXPECT_EQ(prompt.row_trimmed(5) + " ", prompt_2);
    EXPECT_EQ(prompt.cursor_row, 5);
    EXPECT_EQ(prompt.cursor_column, static_cast<int>(prompt_2.size()) + 1);

    const test::Screen& result = con.checkpoints()[1];
    EXPECT_EQ(result.row_trimmed(5), std::string(prompt_2) + "Mel*");
    EXPECT_EQ(result.row_trimmed(6), " mel: sand");
    EXPECT_EQ(result.row_trimmed(7), " melka: small stone");
    EXPECT_EQ(result.row_trimmed(8), " melo: stone");
    EXPECT_EQ(result.row_trimmed(9), "");
    EXPECT_EQ(result.row_trimmed(10), " 3 hits found in Czech dictionary");
    // The summary has no line end after it, so the cursor stays on its row until the key comes.
    EXPECT_EQ(result.cursor_row, 10);

    // The key is echoed after the summary line, then cleared away.
    EXPECT_EQ(con.checkpoints()[2].row_trimmed(4), prompt_1);
    // The two literals join into "dictionaryq": the echoed key directly follows the last word of
    // the summary. Only the raw output still has it, as the next prompt cleared the screen.
    EXPECT_NE(con.output().find("dictionary" "q"), std::string::npos);
}

TEST_F(Dialogue, EveryScreenIsBlackOnLightGreyAndTheExitPutsTheColoursBack)
{
    con.type(" n");
    con.checkpoint();
    con.type("x\n");
    run();
    const test::Screen& prompt = con.checkpoints()[0];
    for (int r = 1; r <= test::Screen::rows; ++r)
        for (int c = 1; c <= test::Screen::columns; ++c) {
            // ASSERT leaves the test at the first wrong cell, where EXPECT could report a whole
            // screen of them.
            ASSERT_EQ(prompt.cell(r, c).fg, 0) << r << "," << c;
            ASSERT_EQ(prompt.cell(r, c).bg, 7) << r << "," << c;
        }
    EXPECT_EQ(con.fg(), 7);
    EXPECT_EQ(con.bg(), 0);
    EXPECT_EQ(con.row_trimmed(1), "");
    EXPECT_EQ(con.row_trimmed(2), "Nashledanou!");
    // The farewell's own cell has the restored background, so the colours are put back before it
    // is written.
    EXPECT_EQ(con.cell(2, 1).bg, 0);
    EXPECT_TRUE(con.output().ends_with("\nNashledanou!"));
}

TEST_F(Dialogue, CommandsAreLoweredAndOnlyTheSingleLetterIsACommand)
{
    // "X" ends like "x"; " x", "xx" and "help" are search words.
    con.type(" n x\n.xx\n.help\n.X\n");
    run();
    const std::string& out = con.output();
    EXPECT_NE(out.find("No hit(s) found for  x in 0 records"), std::string::npos);
    EXPECT_NE(out.find("No hit(s) found for xx in 6 records"), std::string::npos);
    EXPECT_NE(out.find("No hit(s) found for help in 1 records"), std::string::npos);
    EXPECT_EQ(con.row_trimmed(2), "Nashledanou!");
}

TEST_F(Dialogue, AnEmptyLinePromptsAgainWithoutLookUpOrKeyWait)
{
    // A key wait after an empty line would swallow the next newline or the x, and the count of
    // clears below would change.
    con.type(" n\n\nx\n");
    run();
    EXPECT_EQ(con.output().find("hits found"), std::string::npos);
    EXPECT_EQ(con.output().find("No hit(s)"), std::string::npos);
    // intro, question banner, three prompts, exit
    EXPECT_EQ(con.clears(), 6);
}

TEST_F(Dialogue, HelpShowsTwoPagesEachWithItsKeyThenPromptsAgain)
{
    dir.write("$vtrove.tx2", "page two");
    con.type(" n");
    con.type("H\n");
    con.checkpoint();
    con.type("a");
    con.checkpoint();
    con.type("b");
    con.checkpoint();
    con.type("x\n");
    run();
    ASSERT_EQ(con.checkpoints().size(), 3u);
    EXPECT_EQ(con.checkpoints()[0].row_trimmed(1), "page two");
    // A missing page shows its error and still waits for a key, so "b" is used up here and does
    // not reach the prompt.
    EXPECT_EQ(con.checkpoints()[1].row_trimmed(2), " Error in opening file $vtrove.tx3");
    EXPECT_EQ(con.checkpoints()[2].row_trimmed(4), prompt_1);
}

TEST_F(Dialogue, InstructionsQuestionTakesOneKeyWithoutEcho)
{
    for (int k : {'y', 'Y'}) {
        test::ScriptedConsole c;
        c.type(" ");
        c.press(k);
        // One digit for each page. If fewer were taken, a digit left over would stand before the x
        // and make it a search word.
        c.type("1234567x\n");
        Files files(dir.fd());
        run_main(c, files);
        // Seven missing pages, each waiting for its own key.
        std::size_t errors = 0;
        // Moving on by one after each find keeps the loop from finding the same error again.
        for (std::size_t at = 0; (at = c.output().find("Error in opening file $vtrove.tx", at)) != std::string::npos; ++at)
            ++errors;
        EXPECT_EQ(errors, 7u);
        EXPECT_EQ(c.output().find("(y/n): y"), std::string::npos);
    }
    // A function key (0, then its scan code) is no "y": its second code
    // is dropped before the prompt reads its line.
    con.type(" ");
    con.press(extended_key(scan::f1));
    con.type("x\n");
    run();
    EXPECT_EQ(con.output().find("Error in opening file"), std::string::npos);
    EXPECT_EQ(con.row_trimmed(2), "Nashledanou!");
}

TEST_F(Dialogue, F3RecallsThePreviousLineAsTyped)
{
    // The blank after the newline is the key that ends the first answer; F3 is then the first key
    // at the new prompt. The recalled line keeps its capitals although the search itself used a
    // lowered word.
    con.type(" nMEL*\n ");
    con.press(extended_key(scan::f3));
    con.checkpoint();
    con.type("\n x\n");
    run();
    EXPECT_EQ(con.checkpoints()[0].row_trimmed(5), std::string(prompt_2) + "MEL*");
    EXPECT_EQ(con.output().find("No hit(s)"), std::string::npos);
}

TEST_F(Dialogue, EndOfInputEndsTheRunThroughTheFarewell)
{
    // The scripts run dry at different reads: the introduction, the question, the prompt, the key
    // wait after an answer, and the middle of a line.
    for (const char* script : {"", " ", " n", " nmel\n", " nme"}) {
        test::ScriptedConsole c;
        c.type(script);
        Files files(dir.fd());
        EXPECT_EQ(run_main(c, files), 0) << script;
        EXPECT_EQ(c.row_trimmed(2), "Nashledanou!") << script;
        EXPECT_EQ(c.bg(), 0) << script;
    }
}

TEST_F(Dialogue, AnUpperCaseSearchIsQuotedLowered)
{
    con.type(" nPRAHA\n x\n");
    run();
    EXPECT_NE(con.output().find("No hit(s) found for praha in 6 records"), std::string::npos);
}

// The screen after "melky" is looked up with these side files beside the
// six records, as verbatrove --forms opens them.
const test::Screen& look_up_melky(test::TempDir& dir, test::ScriptedConsole& con, const std::string& forms_body,
                                  const std::string& accents_body)
{
    // Both side files carry the identity of these same six records. The returned screen belongs to
    // con, which must outlive its use.
    DictionaryIdentity identity = test::identity_of_records(six_records);
    dir.write(dictionary_name, test::with_set_trailer(six_records));
    dir.write("$vtrove.frm", test::forms_file_text(identity, forms_body));
    // An empty accents_body means that no accents file is written at all.
    if (!accents_body.empty())
        dir.write("$vtrove.acc", side_file_header(accents_kind, identity) + accents_body);
    Files files(dir.fd());
    SideFiles side = open_side_files(files, dictionary_name);
    con.type(" nmelky\n");
    con.checkpoint();
    con.type(" x\n");
    EXPECT_EQ(run_main(con, files, &side), 0);
    return con.checkpoints()[0];
}

// With --forms a look-up is followed, before the key wait, by each headword
// its word is a form of; without it the same folder gives the same dialogue
// as ever.
TEST_F(Dialogue, FormsShowTheirHeadwordsOnlyWhenAskedFor)
{
    const test::Screen& result =
        look_up_melky(dir, con, "mele\tmele\tmel\t1\t11\nmelky\tmelky\tmelka\t2\t21\tmelky\tmelo\t3\t40\n", "");
    const char* rows[] = {
        " No hit(s) found for melky in 4 records", "", " melky is a form of melka", " melka: small stone", "",
        " 1 hits found in Czech dictionary",       "", " melky is a form of melo",  " melo: stone",         "",
        " 1 hits found in Czech dictionary",
    };
    // The typed line is on row 5 and the summary begins with a line end, so the answer starts on
    // row 7 and its eleven rows end on row 17.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(result.row_trimmed(7 + i), rows[i]) << i;
    EXPECT_EQ(result.cursor_row, 17);

    test::ScriptedConsole plain;
    // The forms file is still in the folder and lists mele, but no side files are passed to
    // run_main, so the word gets only its no-hit line.
    plain.type(" nmele\n mel*\n x\n");
    Files same_folder(dir.fd());
    run_main(plain, same_folder);
    EXPECT_EQ(plain.output().find("is a form of"), std::string::npos);
    EXPECT_NE(plain.output().find("No hit(s) found for mele in 4 records"), std::string::npos);
}

// A headword none of whose records are its own (the accents spell melo's
// only record mělo) shows no group: no heading, no count of 0 records.
TEST_F(Dialogue, AHeadwordWithNoRecordOfItsOwnShowsNoGroup)
{
    // The accents stand in record order, so the fourth entry belongs to melo, the fourth record;
    // an empty entry leaves its record's spelling as it is.
    const test::Screen& result = look_up_melky(dir, con, "melky\tmelky\tmelka\t2\t21\tmelky\tmelo\t3\t40\n",
                                               accents_body({"", "", "", "mělo", "", ""}));
    const char* rows[] = {" No hit(s) found for melky in 4 records", "", " melky is a form of melka",
                          " melka: small stone", "", " 1 hits found in Czech dictionary", ""};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(result.row_trimmed(7 + i), rows[i]) << i;
    // The rows above end before the place where a second heading would stand, so the whole output
    // is searched for it.
    EXPECT_EQ(con.output().find("form of melo"), std::string::npos);
}

}  // namespace
}  // namespace vt
