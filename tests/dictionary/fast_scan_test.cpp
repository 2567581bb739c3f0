// The fast scan finds what the plain scan finds: each case a small file
// whose lines test one of the fast scan's rules, searched both ways, and
// the same again with the file's start moved to the end of the reader's
// first block.
#include "dictionary/search.h"

#include "tests/support/hit_list.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace vt {
namespace {

struct Found {
    std::string hits;
    LookupCounts counts;
};

Found search(const test::TempDir& dir, const char* word, Scan scan)
{
    Files files(dir.fd());
    Record record = {};
    test::HitList list;
    SearchOutcome outcome = search_dictionary(files, dictionary_name, record, word,
                                              static_cast<int16_t>(std::strlen(word)), list, scan);
    return {list.joined(), outcome.counts};
}

struct ScanCase {
    const char* what;
    const char* word;
    std::string file;
    std::string hits;  // what both scans find
    int totrecs;
};

void PrintTo(const ScanCase& c, std::ostream* out)
{
    *out << c.what;
}

class FastScan : public testing::TestWithParam<ScanCase> {};

void expect_both_find(const std::string& file, const ScanCase& c)
{
    test::TempDir dir;
    dir.write(dictionary_name, file);
    Found fast = search(dir, c.word, Scan::fast);
    Found plain = search(dir, c.word, Scan::plain);
    EXPECT_EQ(fast.hits, c.hits);
    EXPECT_EQ(plain.hits, c.hits);
    EXPECT_EQ(fast.counts.totrecs, c.totrecs);
    EXPECT_EQ(plain.counts.totrecs, c.totrecs);
    EXPECT_EQ(fast.counts.hits, plain.counts.hits);
}

TEST_P(FastScan, FindsWhatThePlainScanFinds)
{
    expect_both_find(GetParam().file, GetParam());
}

// Empty lines are no records: in front of the file they move its bytes
// across the reader's 64 KiB block boundary without changing the result.
// Seven bytes before the end leave a Ctrl-Z in the first block and the
// lines after it in the second, which must stay unread.
TEST_P(FastScan, AcrossTheReadersBlock)
{
    const ScanCase& c = GetParam();
    for (std::size_t before_end : {1u, 2u, 5u, 7u, 17u}) {
        std::size_t padding = (1 << 16) - std::min(before_end, c.file.size());
        expect_both_find(std::string(padding, '\n') + c.file, c);
    }
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(Rules, FastScan, testing::Values(
    ScanCase{"english_text_next_to_codes", "\\house",
             "<a>house\n<b>%use\n<c>hou=\n<d>hous,\n<e>ho use\n<f>hous\n<g>hou\0se\n"s,
             "a: house\nb: <house\nc: housee \nd: housen\ng: house\n", 7},
    ScanCase{"english_anchor_at_line_start_and_end", "\\qu",
             "q\nu\n<qu\n<q>u\n<aq\nu>\n<q\n"s, "qu\n", 7},
    ScanCase{"english_text_without_anchor", "\\the", "<a>\\\n<b>th,\n<c>tho\n"s,
             "a: the\nb: then\n", 3},
    ScanCase{"czech_code_leads", "hora",
             "<aa>x\n;b>y\n+m>d\n%ra>mountain\n%r>x\n<hora>hill\n<ho>x\n<i>stop\n<hora>late\n"s,
             "hora: mountain\nhora: hill\n", 7},
    ScanCase{"czech_stop_from_a_code_lead", "d", "<a>x\n<d>y\n=>z\n<d>w\n"s, "d: y\n", 2},
    ScanCase{"czech_leading_question_mark", "?ara",
             "<nara>river\n<n:ra>x\n<\0ara>y\n<para\n<>ara>z\n+ara>w\n<kara>>v\n<xarab>u\n"s,
             "nara: river\n>ara: z\nkara: >v\n", 8},
    ScanCase{"czech_empty_nul_and_unfinished_lines", "b*",
             "\n<a>x\n\0\0\n<b>y\n\r\n<bc\r\n<bd>z"s, "b: y\nbc\n", 3},
    ScanCase{"czech_line_cut_to_the_record", "abcdefghij*",
             "<"s + std::string(100, 'a') + ">x\n<abcdefghij" + std::string(90, 'z') + ">y\n",
             "abcdefghij" + std::string(77, 'z') + "\n", 2},
    ScanCase{"ctrl_z_ends_the_file", "?", "<a>x\n\x1a<b>y\n"s, "a: x\n", 1},
    ScanCase{"unsorted_file_stops_at_the_first_greater_byte", "b",
             "<b>1\n<c>2\n<b>3\n"s, "b: 1\n", 1}),
    [](const testing::TestParamInfo<ScanCase>& param_info) { return std::string(param_info.param.what); });

}  // namespace
}  // namespace vt
