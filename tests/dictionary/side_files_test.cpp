// The readers of the files beside a dictionary: the forms file's binary
// search over its lines, and an accents file that does not hold what its
// offsets promise.
#include "platform/file.h"
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "dictionary/word.h"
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
// A word from the prompt, known only by its search word.
Word prompt_word(std::string_view folded)
{
    return Word::of_search_word(folded.data(), static_cast<std::int16_t>(folded.size()));
}

// A word typed in UTF-8.
Word typed_word(std::string_view typed)
{
    Word word;
    EXPECT_EQ(make_word(typed, word).what, WordProblem::What::none) << typed;
    return word;
}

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
    for (std::int32_t place = 0; place < static_cast<std::int32_t>(records); ++place)
        ASSERT_EQ(in_order.accents->spelled(place), alone[static_cast<std::size_t>(place)]) << place;
    EXPECT_EQ(alone[3], words[3 * 7 % words.size()]);
    EXPECT_EQ(alone[256 * 5 + 3], "");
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

// Side files cut short in place under their reader cost no signal: what is
// gone is not found, and what was read before is still answered.
TEST(SideFiles, CutShortUnderTheReaderTheyGiveWhatIsLeft)
{
    std::string forms;
    for (char c = 'a'; c <= 'z'; ++c)
        forms += std::string(3, c) + "\t" + std::string(3, c) + "\tpes\t1\t4\n";
    TempDir dir;
    side_files_with(dir, forms, "");
    std::string accents = "";
    for (std::uint32_t v : {2u, 0u, 4u, 4u})
        for (int shift = 0; shift < 32; shift += 8)
            accents += static_cast<char>((v >> shift) & 0xFF);
    dir.write("d.acc", side_file_header(accents_kind, identity_of_records("<a>b\n")) + accents + "pés");
    Files files(dir.fd());
    SideFiles side = open_side_files(files, dictionary);
    ASSERT_TRUE(side.forms && side.accents);
    EXPECT_EQ(side.accents->spelled(0), "pés");
    for (const char* name : {"/d.frm", "/d.acc"})
        ASSERT_EQ(::truncate((dir.path() + name).c_str(), 60), 0);
    EXPECT_TRUE(side.forms->forms_of("zzz").empty());
    EXPECT_TRUE(side.forms->forms_of("mmm").empty());
    EXPECT_EQ(side.accents->spelled(0), "pés");
    ASSERT_EQ(::truncate((dir.path() + "/d.frm").c_str(), 0), 0);
    EXPECT_TRUE(side.forms->forms_of("aaa").empty());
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

// A side file is taken only with a first line of its own kind and version.
TEST(SideFiles, AHeaderOfAnotherKindOrVersionIsRefused)
{
    DictionaryIdentity identity = identity_of_records("<a>b\n");
    std::string numbers = side_file_header(forms_kind, identity).substr(std::string("VerbaTrove forms 2 ").size());
    for (const std::string& header : {"VerbaTrove index 2 " + numbers, "VerbaTrove forms 1 " + numbers,
                                      "VerbaTrove forms 3 " + numbers, "VerbaTrove forms 2 0 " + numbers}) {
        TempDir dir;
        side_files_with(dir, "", "");
        dir.write("d.frm", header + "psa\tpsa\tpes\t1\t4\n");
        Files files(dir.fd());
        EXPECT_FALSE(open_side_files(files, dictionary).forms) << header;
    }
}

// The headwords a form leads to: a word typed in capitals with accents
// keeps the forms spelled so, lowered; a headword two forms lead to comes
// once.
TEST(FormsFile, HeadwordsOfAFormAsTypedAndEachOnce)
{
    TempDir dir;
    SideFiles side = side_files_with(
        dir, "akci\takci\takce\t1\t4\takcí\takce\t1\t4\nzeny\tzeny\tzen\t2\t8\tženy\tžena\t3\t12\n", "");
    auto headwords = [&](const Word& word) {
        std::vector<std::string> names;
        for (const HeadwordOfForm& h : headwords_of_form(*side.forms, word))
            names.push_back(h.headword);
        return names;
    };
    EXPECT_EQ(headwords(prompt_word("akci")), std::vector<std::string>{"akce"});
    EXPECT_EQ(headwords(prompt_word("zeny")), (std::vector<std::string>{"zen", "žena"}));
    EXPECT_EQ(headwords(typed_word("ŽENY")), std::vector<std::string>{"žena"});
    EXPECT_EQ(headwords(typed_word("ženy")), std::vector<std::string>{"žena"});
    EXPECT_EQ(headwords(typed_word("ZENY")), (std::vector<std::string>{"zen", "žena"}));
}

}  // namespace
}  // namespace vt::test
