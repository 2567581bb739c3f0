// An accents file read whole or group by group, and one that does not hold
// what its offsets promise.
#include "tests/support/side_files_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::test {
namespace {

std::string u32(std::uint32_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

TEST(AccentsFile, GivesNothingItCannotVouchFor)
{
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> spelled;  // for places -1, 0, 1, 2
    };
    const Case cases[] = {
        {"two records", u32(2) + u32(0) + u32(4) + u32(4) + "dům", {"", "dům", "", ""}},
        {"offsets past the text", u32(2) + u32(0) + u32(9) + u32(9) + "dům", {"", "", "", ""}},
        {"offsets backwards", u32(2) + u32(4) + u32(0) + u32(4) + "dům", {"", "", "", ""}},
        {"more records than offsets", u32(1000) + u32(0) + u32(3), {"", "", "", ""}},
        {"one offset short", u32(2) + u32(0) + u32(0), {"", "", "", ""}},
        {"one record's offsets backwards", u32(3) + u32(0) + u32(3) + u32(1) + u32(4) + "dům", {"", "dů", "", "ům"}},
        {"no count", "", {"", "", "", ""}},
        // Text that could act on a terminal is never given, and the rest of
        // its records still are.
        {"an escape", u32(3) + u32(0) + u32(4) + u32(8) + u32(13) + "dům\x1b[2Jkůň",
         {"", "dům", "", "kůň"}},
        {"broken UTF-8", u32(3) + u32(0) + u32(4) + u32(6) + u32(11) + "dům\xc5z" + "kůň",
         {"", "dům", "", "kůň"}},
        {"a C1 control", u32(2) + u32(0) + u32(2) + u32(6) + "\xc2\x9b" + "dům", {"", "", "dům", ""}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        SideFiles side = side_files_with(dir, "", c.body);
        ASSERT_TRUE(side.accents) << c.what;
        for (int place = -1; place <= 2; ++place)
            EXPECT_EQ(side.accents->spelled(place), c.spelled[static_cast<std::size_t>(place + 1)]) << c.what;
    }
}

// Read in file order, the groups after the second come in runs; read
// backwards, each alone. Both give each record the same, on a file with a
// record's offsets backwards, a group's text that is no printable UTF-8,
// a group whose offsets run backwards and one whose text runs past the
// run's.
TEST(AccentsFile, InFileOrderGivesWhatEachRecordAloneGives)
{
    constexpr std::uint32_t records = 256 * 40 + 17;
    const std::vector<std::string> words = {"dům", "kůň", "", "žluťoučký", "pes", "čaj"};
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < records; ++i)
        texts.push_back(words[i * 7 % words.size()]);
    texts[256 * 5 + 3] = "a\x1b[2J";
    std::string body = u32(records);
    std::uint32_t offset = 0;
    std::vector<std::uint32_t> offsets;
    for (const std::string& t : texts) {
        offsets.push_back(offset);
        offset += static_cast<std::uint32_t>(t.size());
    }
    offsets.push_back(offset);
    std::swap(offsets[256 * 9 + 10], offsets[256 * 9 + 11]);
    offsets[256 * 20] = offsets[256 * 21] + 3;
    offsets[256 * 25] = offset;
    for (std::uint32_t o : offsets)
        body += u32(o);
    for (const std::string& t : texts)
        body += t;

    TempDir dir;
    SideFiles in_order = side_files_with(dir, "", body);
    SideFiles backwards = side_files_with(dir, "", body);
    ASSERT_TRUE(in_order.accents && backwards.accents);
    std::vector<std::string> alone(records);
    for (auto place = static_cast<std::int32_t>(records); place-- > 0;)
        alone[static_cast<std::size_t>(place)] = backwards.accents->spelled(place);
    // Asking ahead, also for places the file does not hold, changes nothing.
    for (std::int32_t place = -1; place <= static_cast<std::int32_t>(records); ++place)
        in_order.accents->will_need(place);
    for (std::int32_t place = 0; place < static_cast<std::int32_t>(records); ++place)
        ASSERT_EQ(in_order.accents->spelled(place), alone[static_cast<std::size_t>(place)]) << place;
    EXPECT_EQ(alone[3], words[3 * 7 % words.size()]);
    EXPECT_EQ(alone[256 * 5 + 3], "");
}

}  // namespace
}  // namespace vt::test
