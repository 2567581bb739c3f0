// The forms file's search through its samples and its binary search over its
// lines, and what a line too wide or too long costs them.
#include "tests/support/side_files_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vt::test {
namespace {

constexpr const char* dictionary = side_files_dictionary;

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
        std::vector<FormEntry> found = side.forms->forms_of(key);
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
    std::vector<FormEntry> found = side.forms->forms_of("zeny");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].form, "ženy");
    EXPECT_EQ(found[1].headword, "žena");
    EXPECT_EQ(found[1].at.place, 2);
    EXPECT_EQ(found[1].at.offset, 20);
}

// A line wider than any the compiler writes is read no further than the
// line limit, and of its headwords without a place only a few are kept:
// each would cost a search of the whole dictionary.
TEST(FormsFile, AWideLineCostsNoMoreThanItsLimit)
{
    std::string placed = "psa";
    std::string unplaced = "psi";
    for (int i = 0; i < 80000; ++i) {
        placed += "\tpsa\tpes\t1\t4";
        unplaced += "\tpsi\tpes" + std::to_string(i) + "\t-1\t-1";
    }
    TempDir dir;
    SideFiles side = side_files_with(dir, placed + "\n", "");
    std::vector<FormEntry> found = side.forms->forms_of("psa");
    EXPECT_GT(found.size(), 1000u);
    EXPECT_LT(found.size(), forms_line_limit / 10);
    std::vector<HeadwordOfForm> headwords = headwords_of_form(*side.forms, prompt_word("psa"));
    ASSERT_EQ(headwords.size(), 1u);
    EXPECT_EQ(headwords[0].headword, "pes");
    side = side_files_with(dir, unplaced + "\n", "");
    EXPECT_EQ(headwords_of_form(*side.forms, prompt_word("psi")).size(), static_cast<std::size_t>(unplaced_headwords_limit));
}

// A last line of gigabytes (a sparse file) costs each probe a bounded read:
// the lines before it are found, a word after them nothing.
TEST(FormsFile, AHugeLastLineCostsEachProbeABoundedRead)
{
    TempDir dir;
    side_files_with(dir, "kocky\tkocky\tkočka\t1\t4\npsa\tpsa\tpes\t2\t8\nzzz", "");
    ASSERT_EQ(::truncate((dir.path() + "/d.frm").c_str(), 4LL << 30), 0);
    Files files(dir.fd());
    SideFiles side = open_side_files(files, dictionary);
    ASSERT_TRUE(side.forms);
    EXPECT_EQ(side.forms->forms_of("kocky").size(), 1u);
    EXPECT_EQ(side.forms->forms_of("psa").size(), 1u);
    EXPECT_TRUE(side.forms->forms_of("zzz").empty());
    EXPECT_TRUE(side.forms->forms_of("zzzz").empty());
}

// A last line without its newline is a line like the others, and the
// search ends on either side of it.
TEST(FormsFile, ALastLineWithoutANewlineEndsTheSearch)
{
    TempDir dir;
    SideFiles side = side_files_with(dir, "psa\tpsa\tpes\t1\t4\nzeny\tzeny\tzena\t2\t8", "");
    ::alarm(10);  // a search that never ends fails here, not at the suite's timeout
    EXPECT_EQ(side.forms->forms_of("zeny").size(), 1u);
    EXPECT_TRUE(side.forms->forms_of("zenyy").empty());
    EXPECT_TRUE(side.forms->forms_of("zz").empty());
    EXPECT_TRUE(side.forms->forms_of("kocky").empty());
    ::alarm(0);
}

// The samples lead, at any size of block, to what the binary search finds;
// a table that is not one the compiler writes leaves the search to it, and
// a file without one gives nothing.
TEST(FormsFile, TheSamplesLeadWhereTheSearchGoes)
{
    std::string body;
    std::vector<std::string> keys;
    for (const char* key : {"a", "ab", "abc", "b", "ba", "bab", "kocka", "kocky", "psa", "psi", "z", "zz\xA0"}) {
        keys.push_back(key);
        body += std::string(key) + "\t" + key + "-form\t" + key + "-head\t-1\t-1\n";
    }
    DictionaryIdentity identity = identity_of_records("<a>b\n");
    std::string header = side_file_header(forms_kind, identity);
    TempDir dir;
    side_files_with(dir, "", "");
    std::vector<std::pair<std::string, bool>> files;  // and whether it is read
    for (std::size_t block : {1u, 20u, 60u, 1u << 20})
        files.emplace_back(forms_file_text(identity, body, block), true);
    for (const char* table : {"samples 8\nb\t41\na\t82\n", "samples 7\nb\t9999\n", "samples 4\nb\t0\n",
                              "samples 4\nb\t41"})
        files.emplace_back(header + table + body, true);
    files.emplace_back(header + "samples 99999\n" + body, false);
    files.emplace_back(header + body, false);
    std::vector<std::string> words = keys;
    for (const char* absent : {"", "0", "aa", "abcd", "bb", "kock", "kockyx", "p", "zz", "zzz", "\xFF"})
        words.push_back(absent);
    for (const auto& [file, read] : files) {
        dir.write("d.frm", file);
        Files opened(dir.fd());
        SideFiles side = open_side_files(opened, dictionary);
        ASSERT_TRUE(side.forms);
        for (const std::string& word : words) {
            std::vector<FormEntry> found = side.forms->forms_of(word);
            std::vector<FormEntry> searched = side.forms->searched_forms_of(word);
            ASSERT_EQ(found.size(), searched.size()) << word << " in " << file.substr(header.size(), 24);
            for (std::size_t i = 0; i < found.size(); ++i)
                EXPECT_EQ(found[i].headword, searched[i].headword);
            bool known = std::find(keys.begin(), keys.end(), word) != keys.end();
            EXPECT_EQ(found.size(), known && read ? 1u : 0u) << word;
        }
    }
}

}  // namespace
}  // namespace vt::test
