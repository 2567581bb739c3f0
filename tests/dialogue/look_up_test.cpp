#include "dialogue/look_up.h"

#include "tests/support/records.h"
#include "tests/support/scripted_console.h"
#include "tests/support/six_records.h"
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

struct ExampleCase {
    const char* word;
    const char* hit_lines;
    int totrecs;
    const char* summary;
};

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

struct RecordCase {
    const char* word;
    const char* record;
    CzechResult result;
};

void PrintTo(const RecordCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.word) + " on " + c.record);
}

class CzechRecord : public testing::TestWithParam<RecordCase> {};

// Each text in a heap buffer of exactly its size, so that the sanitizer
// build catches a read past the end of either.
std::unique_ptr<char[]> exactly(const char* text)
{
    std::size_t size = std::strlen(text) + 1;
    auto copy = std::make_unique<char[]>(size);
    std::memcpy(copy.get(), text, size);
    return copy;
}

TEST_P(CzechRecord, MatchesByTheRules)
{
    EXPECT_EQ(czech_search(exactly(GetParam().word).get(), exactly(GetParam().record).get()),
              GetParam().result)
        << GetParam().word << " against " << GetParam().record;
}

constexpr auto match = CzechResult::match;
constexpr auto no_match = CzechResult::no_match;
constexpr auto stop = CzechResult::stop;

INSTANTIATE_TEST_SUITE_P(Records, CzechRecord, testing::Values(
    RecordCase{"melo", "melo: stone\n", match},
    RecordCase{"mel", "melo: stone\n", no_match},
    RecordCase{"melok", "melo: stone\n", no_match},
    RecordCase{"mel*", "mel: sand\n", match},
    RecordCase{"mel*", "melka: small stone\n", match},
    RecordCase{"mel*xyz", "melka: small stone\n", match},
    RecordCase{"me?o", "melo: stone\n", match},
    RecordCase{"mel?", "melo: stone\n", match},
    RecordCase{"mel?", "mel: sand\n", no_match},
    RecordCase{"m??", "mel: sand\n", match},
    // '?' never takes the colon, also where more of the word would match after it.
    RecordCase{"mel?*", "mel: sand\n", no_match},
    RecordCase{"pes?*", "pes: dog\n", no_match},
    RecordCase{"dum??hou*", "dum: house\n", no_match},
    RecordCase{"*", "abra: bush\n", match},
    RecordCase{"?*", "abra: bush\n", match},
    RecordCase{"melo", "Melo: stone\n", no_match},
    RecordCase{"?elo", "Melo: stone\n", match},
    RecordCase{"mel: s*", "mel: sand\n", match},
    RecordCase{"mel:*", "melo: stone\n", no_match},
    RecordCase{"mel ", "mel: sand\n", no_match},
    // A record without a separator matches only through '*'.
    RecordCase{"abc", "abc\n", no_match},
    RecordCase{"ab*", "abc\n", match},
    // '?' may take the record's final newline; then only '*' can match,
    // since nothing stands after the newline.
    RecordCase{"mel: sand?*", "mel: sand\n", match},
    RecordCase{"mel: san??*", "mel: sand\n", match},
    RecordCase{"?*", "\n", match},
    RecordCase{"mel: sand?", "mel: sand\n", no_match},
    RecordCase{"mel: sand??", "mel: sand\n", no_match},
    RecordCase{"mel: sand??*", "mel: sand\n", no_match},
    RecordCase{"mel: sand?x", "mel: sand\n", no_match},
    RecordCase{"?", "\n", no_match},
    RecordCase{"mel: sand*", "mel: sand\n", match},
    // Nor the zero byte, where a record holds no newline.
    RecordCase{"abc?*", "abc", no_match},
    // The early stop compares first bytes as signed values.
    RecordCase{"abc", "b: x\n", stop},
    RecordCase{"b", "\x80: x\n", no_match},
    RecordCase{"\x80", "a: x\n", stop},
    RecordCase{"\x85", "\x90: x\n", stop},
    RecordCase{"?x", "\x7F: x\n", no_match},
    RecordCase{"*", "\x7F: x\n", match}));

TEST(EnglishSearch, WritesAndCountsARecordOnceWhereverTheTextStands)
{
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
    EXPECT_EQ(all.counts.hits, 40000);
    EXPECT_TRUE(all.output.ends_with("\n 40000 hits found in Czech dictionary"));
    EXPECT_TRUE(search(dictionary, "\\zz").output.ends_with("in 40000 records"));
}

// A stretch of lines no search below can match: many short records, or one
// line of a megabyte that holds no record at all (NUL bytes, as in a file
// with a hole), which the scan reads in one go.
struct Stretch {
    const char* what;
    std::string bytes;
};

const Stretch stretches[] = {
    {"records", test::generated_records(55000)},
    {"one line of NULs", std::string(1 << 20, '\0') + "\n"},
};

// A hit, the stretch, and a hit: each case finds the two.
const char* const words[] = {"ab", "\\house", "?b"};
std::string around(const Stretch& stretch)
{
    return "<ab>house\n" + stretch.bytes + "<ab>house\n";
}

// The blocks of a stretch the scan reads while no hit comes: all but the
// two it shares with the hits.
int blocks_within(const Stretch& stretch)
{
    return static_cast<int>(stretch.bytes.size() >> 16) - 1;
}

class Events final : public HitSink {
public:
    void hit(const char*, int32_t) override { log += 'h'; }
    void block_read() override { log += 's'; }
    std::string log;
};

TEST(Scanning, TheSinkHearsOfEveryBlockReadBetweenHitsInBothScans)
{
    for (const Stretch& stretch : stretches)
        for (const char* word : words)
            for (Scan scan : {Scan::fast, Scan::plain}) {
                SCOPED_TRACE(std::string(stretch.what) + ", " + word +
                             (scan == Scan::fast ? ", fast" : ", plain"));
                test::TempDir dir;
                dir.write(dictionary_name, around(stretch));
                Files files(dir.fd());
                Record record = {};
                Events events;
                SearchOutcome outcome = search_dictionary(files, dictionary_name, record, word,
                                                          static_cast<int16_t>(std::strlen(word)),
                                                          events, scan);
                ASSERT_EQ(outcome.counts.hits, 2);
                const std::size_t first = events.log.find('h');
                const std::size_t last = events.log.rfind('h');
                ASSERT_NE(first, last) << events.log;
                EXPECT_GE(static_cast<int>(last - first - 1), blocks_within(stretch)) << events.log;
            }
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
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.what);
        test::TempDir dir;
        dir.write(dictionary_name, around(stretch));
        Files files(dir.fd());
        Record record = {};
        FlushLog con;
        look_up(con, files, record, "\\house", 6);
        EXPECT_EQ(con.output(), " ab: house\n ab: house\n\n 2 hits found in Czech dictionary");
        const auto after_first_hit =
            std::count(con.written_when_asked.begin(), con.written_when_asked.end(),
                       std::string_view(" ab: house\n").size());
        EXPECT_GE(after_first_hit, blocks_within(stretch));
    }
}

}  // namespace
}  // namespace vt
