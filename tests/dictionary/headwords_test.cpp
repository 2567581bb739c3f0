// The headword pass reads each record's Czech part from the raw line as
// next_record would show it: codes expanded, the lead dropped, up to the
// separator; lines that give no separated display form give no headword.
#include "dictionary/headwords.h"

#include "dictionary/record.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

class Collected final : public HeadwordSink {
public:
    explicit Collected(std::size_t longest = record_size) : longest_(longest) {}
    std::size_t longest() const override { return longest_; }

    void headword(const HeadwordLine& line) override
    {
        words.push_back(std::string(line.headword()) + "/" + std::to_string(line.senses()));
        places.push_back(line.place());
    }
    std::vector<std::string> words;
    std::vector<std::int32_t> places;

private:
    std::size_t longest_;
};

Collected collect(const std::string& bytes, std::size_t longest = record_size)
{
    test::TempDir dir;
    dir.write(dictionary_name, bytes);
    Files files(dir.fd());
    File* file = open_dictionary(files, dictionary_name);
    EXPECT_NE(file, nullptr);
    Collected collected(longest);
    if (file != nullptr) {
        scan_headwords(*file, collected);
        files.fclose(file);
    }
    return collected;
}

std::vector<std::string> headwords_of(const std::string& bytes, std::size_t longest = record_size)
{
    return collect(bytes, longest).words;
}

struct HeadwordCase {
    const char* name;
    std::string lines;
    std::vector<std::string> expected;   // headword/senses
};

void PrintTo(const HeadwordCase& c, std::ostream* os) { *os << c.name; }

class Headwords : public ::testing::TestWithParam<HeadwordCase> {};

TEST_P(Headwords, AsTheReaderShowsThem)
{
    const HeadwordCase& c = GetParam();
    EXPECT_EQ(headwords_of(c.lines), c.expected);
    // The same with the lines starting just before the end of the first
    // block the file reads, so that one of them runs across it.
    std::string filler = "<f>" + std::string(65536 - 6, 'x') + "\n";
    std::vector<std::string> expected = {"f/1"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(headwords_of(filler + c.lines), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Headwords,
    ::testing::Values(
        HeadwordCase{"plain", "<pes>dog\n<kocka>cat;feline\n", {"pes/1", "kocka/2"}},
        HeadwordCase{"codes_expanded_and_lead_dropped", "+_!>to get\n%ra>mountain;=hill\n<m@k>x\n",
                     {"dostat/1", "hora/2", "m sek/1"}},
        HeadwordCase{"no_english_no_sense", "<a>\n", {"a/0"}},
        HeadwordCase{"gt_before_the_first_letter_is_a_letter", "<>x>y\n", {">x/1"}},
        HeadwordCase{"gt_in_the_english_part", "<a>b>c;d\n", {"a/2"}},
        HeadwordCase{"colon_ends_the_headword", "<a:b>c\n", {"a/1"}},
        HeadwordCase{"nul_dropped", std::string("<p\0s>dog\n", 9), {"ps/1"}},
        HeadwordCase{"crlf", "<pes>dog\r\n<mel>sand\r\n", {"pes/1", "mel/1"}},
        HeadwordCase{"no_separator_no_headword", "<zzz\n\n<pes>dog\n", {"pes/1"}},
        HeadwordCase{"cut_before_the_separator", "<" + std::string(100, 'a') + ">x\n<b>c\n", {"b/1"}},
        HeadwordCase{"last_line_without_newline", "<pes>dog\n<mel>sand", {"pes/1"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A pass that wants only short headwords gets no longer ones; a colon ends
// a headword however long the Czech part runs on.
TEST(Headwords, NoneLongerThanAsked)
{
    EXPECT_EQ(headwords_of("<pes>dog\n<pesek>little dog\n<pes:ek>x\n%ra>hill\n+_!>get\n", 4),
              (std::vector<std::string>{"pes/1", "pes/1", "hora/1"}));
}

// Each headword's place is its record's, counted as the search counts
// records: a line without a separator or cut short is a record, an empty
// one or one of NULs is none.
TEST(Headwords, PlacesCountRecordsAsTheSearchDoes)
{
    std::string lines = std::string("<a>x\n\n\0\0\n<zzz\n<", 15) + std::string(100, 'a') + ">x\n<b>c\n";
    Collected collected = collect(lines);
    EXPECT_EQ(collected.words, (std::vector<std::string>{"a/1", "b/1"}));
    EXPECT_EQ(collected.places, (std::vector<std::int32_t>{0, 3}));
}

}  // namespace
}  // namespace vt
