/*
 * Checks look_up from the outside: a small dictionary goes into a temporary folder, one word is
 * looked up on a scripted console, and the text written and the counts returned are compared with
 * exact expectations. The two search helpers run that path with a new Files, console and record
 * per call, so one look-up can affect the next only through the folder. The table of cases fixes
 * how many records are read before a search stops; later tests cover dictionaries that are
 * missing, unreadable, empty or very long, and flushing during a long scan.
 */
#include "dialogue/look_up.h"

#include "tests/support/records.h"
#include "tests/support/scripted_console.h"
#include "tests/support/six_records.h"
#include "tests/support/stretches.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vt {
namespace {

using test::six_records;

struct Search {
    std::string output;
    LookupCounts counts;
};

// Looks word up in whatever dictionary dir holds at that moment, so a test can call it again after
// changing the file, or with no file there.
Search search(const test::TempDir& dir, const char* word)
{
    Files files(dir.fd());
    test::ScriptedConsole con;
    Record record = {};
    LookupCounts counts = look_up(con, files, record, word, static_cast<int16_t>(std::strlen(word)));
    // The file is closed again: the one file slot opens anew.
    File* again = files.fopen(dictionary_name, "rt");
    files.fclose(again);
    return {con.output(), counts};
}

Search search(std::string_view dictionary, const char* word)
{
    test::TempDir dir;
    dir.write(dictionary_name, dictionary);
    return search(dir, word);
}

// hit_lines keeps the blank and newline around each hit, while summary leaves out the line end and
// blank before it, which the test adds. totrecs is the number of records read, not of hits.
struct ExampleCase {
    const char* word;
    const char* hit_lines;
    int totrecs;
    const char* summary;
};

// GoogleTest finds this function through the namespace of its argument. PrintToString escapes a
// byte such as 0x82, which would otherwise go raw into the test log.
void PrintTo(const ExampleCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.word));
}

class WorkedExample : public testing::TestWithParam<ExampleCase> {};

TEST_P(WorkedExample, WritesHitsThenOneSummaryLine)
{
    const ExampleCase& c = GetParam();
    Search s = search(six_records, c.word);
    EXPECT_EQ(s.output, std::string(c.hit_lines) + "\n " + c.summary);
    EXPECT_EQ(s.counts.totrecs, c.totrecs);
}

constexpr const char* all_six =
    " abra: bush\n mel: sand\n melka: small stone\n melo: stone\n nara: river\n oto: wheel\n";

// A word that begins with a letter stops at the first record with a later first letter, and that
// record is not counted: melo and mex read abra, mel, melka and melo and stop at nara, so 4; a
// stops at mel, so 1. A leading ?, * or backslash gives no letter to stop at, so 6. In "mel:
// sand?*" the ? takes the newline that ends the display form.
INSTANTIATE_TEST_SUITE_P(SixRecords, WorkedExample, testing::Values(
    ExampleCase{"melo", " melo: stone\n", 4, "1 hits found in Czech dictionary"},
    ExampleCase{"mel*", " mel: sand\n melka: small stone\n melo: stone\n", 4,
                "3 hits found in Czech dictionary"},
    ExampleCase{"mex", "", 4, "No hit(s) found for mex in 4 records"},
    ExampleCase{"a", "", 1, "No hit(s) found for a in 1 records"},
    ExampleCase{"zeta", "", 6, "No hit(s) found for zeta in 6 records"},
    ExampleCase{"?ara", " nara: river\n", 6, "1 hits found in Czech dictionary"},
    ExampleCase{"\\sand", " mel: sand\n", 6, "1 hits found in Czech dictionary"},
    ExampleCase{"\\", all_six, 6, "6 hits found in Czech dictionary"},
    ExampleCase{"*", all_six, 6, "6 hits found in Czech dictionary"},
    ExampleCase{"*xyz", all_six, 6, "6 hits found in Czech dictionary"},
    ExampleCase{"mel:*", " mel: sand\n", 4, "1 hits found in Czech dictionary"},
    ExampleCase{"\\stone", " melka: small stone\n melo: stone\n", 6, "2 hits found in Czech dictionary"},
    ExampleCase{"\\xyz", "", 6, "No hit(s) found for \\xyz in 6 records"},
    ExampleCase{"\\s*", "", 6, "No hit(s) found for \\s* in 6 records"},
    ExampleCase{"mel: sand?*", " mel: sand\n", 4, "1 hits found in Czech dictionary"},
    // A byte from 0x80 up ranks below every ASCII byte: stopped at once.
    ExampleCase{"\x82x", "", 0, "No hit(s) found for \x82x in 0 records"}));

TEST(EnglishSearch, WritesAndCountsARecordOnceWhereverTheTextStands)
{
    // The text stands at four places in "sasa: sa sa", two on each side of the separator, yet
    // gives one line and one hit.
    Search s = search("<a>x\n<sasa>sa sa\n<b>y\n", "\\sa");
    EXPECT_EQ(s.output, " sasa: sa sa\n\n 1 hits found in Czech dictionary");
    // Across the separator, and never an upper-case letter.
    EXPECT_EQ(search("<tam>There\n", "\\m: t").counts.hits, 0);
    EXPECT_EQ(search("<tam>There\n", "\\m: T").counts.hits, 1);
}

TEST(LookUp, AMissingDictionaryGivesTheErrorAndZeroRecordsThenIsReadOncePutInPlace)
{
    test::TempDir dir;
    Search missing = search(dir, "mel");
    EXPECT_EQ(missing.output, "\n Error in opening file\n\n No hit(s) found for mel in 0 records");

    dir.write(dictionary_name, six_records);
    EXPECT_EQ(search(dir, "mel").output, " mel: sand\n\n 1 hits found in Czech dictionary");

    dir.write(dictionary_name, "<mel>beach\n");
    EXPECT_EQ(search(dir, "mel").output, " mel: beach\n\n 1 hits found in Czech dictionary");
}

TEST(LookUp, ADirectoryUnderTheNameGivesTheError)
{
    test::TempDir dir;
    ASSERT_EQ(::mkdirat(dir.fd(), dictionary_name, 0755), 0);
    EXPECT_EQ(search(dir, "mel").output, "\n Error in opening file\n\n No hit(s) found for mel in 0 records");
}

// A read that fails is no end of the file: the look-up shows the error line,
// not a count that would pass for the whole dictionary's, in every scan.
TEST(LookUp, ADictionaryThatFailsToReadGivesTheError)
{
    test::TempDir dir;
    // This file opens, but reading it at offset 0 fails because nothing is mapped at address zero,
    // so the error comes after a successful open.
    ASSERT_EQ(::symlinkat("/proc/self/mem", dir.fd(), dictionary_name), 0);
    for (const char* word : {"mel", "\\sand", "*", "?el"}) {
        std::string summary = std::string("\n No hit(s) found for ") + word + " in 0 records";
        EXPECT_EQ(search(dir, word).output, "\n Error in opening file\n" + summary) << word;
    }
}

TEST(LookUp, QuestionMarkTakesTheNewlineOfARecordThatIsOnlyItsNewline)
{
    // A line of one character is its lead alone: the display form is "\n".
    EXPECT_EQ(search("x\n<mel>sand\n", "?*").output,
              " \n mel: sand\n\n 2 hits found in Czech dictionary");
    EXPECT_EQ(search("x\n", "?").output, "\n No hit(s) found for ? in 1 records");
}

TEST(LookUp, AnEmptyDictionaryGivesZeroRecordsAndNoMessage)
{
    EXPECT_EQ(search("", "mel").output, "\n No hit(s) found for mel in 0 records");
}

TEST(LookUp, CountsPastThe16BitRange)
{
    std::string dictionary;
    for (int i = 0; i < 40000; ++i)
        dictionary += "<a>x\n";
    Search all = search(dictionary, "*");
    // A signed 16-bit count ends at 32767 and would turn 40000 into -25536. The star drives the
    // hits past that limit; \zz, which finds nothing, does it for the records.
    EXPECT_EQ(all.counts.hits, 40000);
    EXPECT_TRUE(all.output.ends_with("\n 40000 hits found in Czech dictionary"));
    EXPECT_TRUE(search(dictionary, "\\zz").output.ends_with("in 40000 records"));
}

// A console that notes how much had been written each time it was asked to
// let out what waited.
class FlushLog final : public test::ScriptedConsole {
public:
    void flush_waiting() override { written_when_asked.push_back(output().size()); }
    std::vector<std::size_t> written_when_asked;
};

TEST(Scanning, ALookUpLetsTheConsoleWriteBetweenRareHits)
{
    for (const test::Stretch& stretch : test::stretches) {
        SCOPED_TRACE(stretch.what);
        test::TempDir dir;
        dir.write(dictionary_name, test::around(stretch));
        Files files(dir.fd());
        Record record = {};
        FlushLog con;
        look_up(con, files, record, "\\house", 6);
        EXPECT_EQ(con.output(), " ab: house\n ab: house\n\n 2 hits found in Czech dictionary");
        // Counts the requests made while exactly the first hit's 11 bytes had been written, that
        // is, between the two hits. Before the first hit or after the second the size differs.
        const auto after_first_hit =
            std::count(con.written_when_asked.begin(), con.written_when_asked.end(),
                       std::string_view(" ab: house\n").size());
        EXPECT_GE(after_first_hit, test::blocks_within(stretch));
    }
}

}  // namespace
}  // namespace vt
