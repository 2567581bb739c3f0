// The search's rules, record by record, and what it tells its receiver
// while it reads.
#include "dictionary/search.h"

#include "tests/support/stretches.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace vt::test {
namespace {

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

class Events final : public HitSink {
public:
    void hit(const char*, int32_t) override { log += 'h'; }
    void block_read() override { log += 's'; }
    std::string log;
};

TEST(Scanning, TheSinkHearsOfEveryBlockReadBetweenHitsInBothScans)
{
    for (const Stretch& stretch : stretches)
        for (const char* word : stretch_words)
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

}  // namespace
}  // namespace vt::test
