// The readers of the files beside a dictionary: the forms file's binary
// search over its lines, and an accents file that does not hold what its
// offsets promise.
#include "console/file.h"
#include "dictionary/side_file.h"
#include "dictionary/side_files.h"
#include "tests/support/set_trailer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace vt::test {
namespace {

constexpr const char* dictionary = "d.dic";

// A dictionary and, beside it, side files made for it with these bodies.
SideFiles side_files_with(TempDir& dir, const std::string& forms_body, const std::string& accents_body)
{
    dir.write(dictionary, with_set_trailer("<a>b\n"));
    DictionaryIdentity identity = identity_of_records("<a>b\n");
    dir.write("d.frm", side_file_header(forms_kind, identity) + forms_body);
    dir.write("d.acc", side_file_header(accents_kind, identity) + accents_body);
    Files files(dir.fd());
    return open_side_files(files, dictionary);
}

TEST(FormsFile, FindsEveryLineAndNothingBetween)
{
    std::vector<std::string> keys = {"a", "ab", "abc", "b", "ba", "kocky", "psa", "snazi", "z", "zz\xA0"};
    std::string body;
    for (const std::string& key : keys)
        body += key + "\t" + key + "-form\t" + key + "-head\t-1\t-1\n";
    TempDir dir;
    SideFiles side = side_files_with(dir, body, "");
    ASSERT_TRUE(side.forms);
    for (const std::string& key : keys) {
        std::vector<FormOfHeadword> found = side.forms->forms_of(key);
        ASSERT_EQ(found.size(), 1u) << key;
        EXPECT_EQ(found[0].form, key + "-form");
        EXPECT_EQ(found[0].headword, key + "-head");
    }
    for (const char* absent : {"", "0", "aa", "abcd", "abd", "c", "kock", "kockyx", "zz", "zzz", "\xFF"})
        EXPECT_TRUE(side.forms->forms_of(absent).empty()) << absent;
}

TEST(FormsFile, GivesEachHeadwordOfALine)
{
    TempDir dir;
    SideFiles side = side_files_with(dir, "zeny\tzeny\tzen\t1\t10\tženy\tžena\t2\t20\n", "");
    std::vector<FormOfHeadword> found = side.forms->forms_of("zeny");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].form, "ženy");
    EXPECT_EQ(found[1].headword, "žena");
    EXPECT_EQ(found[1].at.place, 2);
    EXPECT_EQ(found[1].at.offset, 20);
}

struct Places final : HitSink {
    void hit(const char* record) override { hit_at(record, -1); }
    void hit_at(const char* record, int32_t place) override
    {
        got += std::to_string(place) + " " + record;
    }
    std::string got;
};

// A headword's records are read from where the forms file says they start,
// up to the first record of another Czech part; a place that leads
// elsewhere gives nothing, and none at all sends the caller to a search.
TEST(FormsFile, AHeadwordsRecordsAreReadFromTheirPlace)
{
    TempDir dir;
    dir.write(dictionary, "<abra>bush\n<byt>flat\n<byt>to be\n<mel>sand\n");
    Files files(dir.fd());
    struct Case {
        RecordsAt at;
        bool read;
        std::string got;
    };
    const Case cases[] = {
        {{1, 11}, true, "1 byt: flat\n2 byt: to be\n"},
        {{2, 21}, true, "2 byt: to be\n"},
        {{0, 0}, true, ""},
        {{1, 1000}, true, ""},
        {{-1, -1}, false, ""},
    };
    for (const Case& c : cases) {
        Record record = {};
        Places places;
        EXPECT_EQ(read_headword_records(files, dictionary, record, {"byt", "byt", c.at}, places), c.read);
        EXPECT_EQ(places.got, c.got) << c.at.offset;
    }
}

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
        {"offsets backwards", u32(2) + u32(4) + u32(0) + u32(9) + "dům", {"", "", "", ""}},
        {"more records than offsets", u32(1000) + u32(0) + u32(3), {"", "", "", ""}},
        {"no count", "", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        SideFiles side = side_files_with(dir, "", c.body);
        ASSERT_TRUE(side.accents) << c.what;
        for (int place = -1; place <= 2; ++place)
            EXPECT_EQ(side.accents->spelled(place), c.spelled[static_cast<std::size_t>(place + 1)]) << c.what;
    }
}

}  // namespace
}  // namespace vt::test
