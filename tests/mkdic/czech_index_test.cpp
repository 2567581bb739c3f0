// A Czech search through the index finds what the plain scan of the whole
// file finds: the same hits at the same places, in the same order, and the
// same count of records read, on small files that test the index's rules
// and on random ones.
#include "dictionary/indexed_search.h"
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "dictionary/word_look_up.h"
#include "mkdic/index_writer.h"
#include "tests/support/set_trailer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace vt {
namespace {

class PlacedHits final : public HitSink {
public:
    void hit(const char* record, int32_t place) override { text += std::to_string(place) + " " + record; }
    std::string text;
};

struct Found {
    std::string hits;
    LookupCounts counts;
    bool operator==(const Found& other) const
    {
        return hits == other.hits && counts.hits == other.counts.hits && counts.totrecs == other.counts.totrecs;
    }
};

void PrintTo(const Found& f, std::ostream* out)
{
    *out << f.counts.hits << " hits, " << f.counts.totrecs << " records:\n" << f.hits;
}

// A folder holding the dictionary and, when the compiler can make one, its
// index.
class Indexed {
public:
    explicit Indexed(const std::string& dictionary)
    {
        dir_.write(dictionary_name, test::with_set_trailer(dictionary));
        std::string body = mkdic::index_bytes(dir_.path() + "/" + dictionary_name, {});
        if (!body.empty())
            dir_.write("$vtrove.idx", side_file_header(index_kind, test::identity_of_records(dictionary)) + body);
        side_ = open_side_files(files_, dictionary_name);
    }

    bool has_index() const { return side_.index.has_value(); }

    Found search(const std::string& word, bool through_index)
    {
        Record record = {};
        PlacedHits hits;
        const CzechIndex* index = through_index && side_.index ? &*side_.index : nullptr;
        OpenDictionary dictionary(files_, dictionary_name);
        if (dictionary.file() == nullptr)
            return {"no file", {}};
        SearchOutcome outcome = search_file(*dictionary.file(), index, record, word.c_str(),
                                            static_cast<int16_t>(word.size()), hits, Scan::plain);
        return {hits.text, outcome.counts};
    }

private:
    test::TempDir dir_;
    Files files_{dir_.fd()};
    SideFiles side_;
};

// Out of order on purpose: a record starting with a greater byte stops the
// search early, some p-records stand behind it, and codes in the Czech part
// ("+" is "<do", ";" "; ") decode before the key is taken.
const std::string mixed =
    "*pes>dog\n"
    "*pesek>little dog\n"
    "*a>and\n"
    "*pes>hound\n"
    "*p\x82ro>feather\n"          // an accented byte ranks below every letter
    "*ko+>into\n"
    "*z>from\n"
    "*pes>cur\n"                  // after the z: past the early stop of p
    "*pr;x>a code in the Czech part\n"
    "*par:k>a colon in the Czech part\n"
    "*abc\n";                     // no separator

TEST(CzechIndex, FindsWhatThePlainScanFinds)
{
    Indexed dictionary(mixed);
    ASSERT_TRUE(dictionary.has_index());
    for (const char* word : {"pes", "pes*", "p*", "pe?", "p?s", "pese", "pesek", "a", "a*", "ab*", "abc", "ko",
                             "ko<do", "ko<*", "z", "z*", "zz", "p\x82ro", "p\x82*", "pr", "pr; x", "pr;*", "par",
                             "par:k", "par*", "q", "\xff", "pes?", "pes**", "p?*"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(dictionary.search(word, true), dictionary.search(word, false));
    }
}

TEST(CzechIndex, LeavesToTheScanWhatItCannotServe)
{
    for (const char* word : {"\\dog", "?es", "*", "*es", "par:*", "pa:k"})
        EXPECT_FALSE(indexed_prefix(word, static_cast<int16_t>(std::strlen(word)))) << word;
    EXPECT_EQ(indexed_prefix("pe?s*", 5), "pe");
}

// A line that is not one record leaves the places unknown: no index is made,
// and a look-up scans.
TEST(CzechIndex, NoneForAFileWhoseLinesAreNotOneRecordEach)
{
    for (const std::string& file : {std::string("*a>b\n\n*c>d\n"), std::string("*a>b\r\n"),
                                    std::string("*a\0>b\n", 6), std::string("*a>b\n\x1a"), std::string("*a>b")}) {
        Indexed dictionary(file);
        EXPECT_FALSE(dictionary.has_index());
    }
}

std::string random_dictionary(std::mt19937& random)
{
    static const std::string letters = "aabbpps:;+\x82\x9f ";
    std::string file;
    std::uniform_int_distribution<int> records(0, 40);
    std::uniform_int_distribution<int> length(0, 5);
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    for (int r = records(random); r > 0; --r) {
        file += '*';
        for (int n = length(random); n > 0; --n)
            file += letters[letter(random)];
        file += random() % 8 == 0 ? "\n" : ">x\n";
    }
    return file;
}

std::string random_word(std::mt19937& random)
{
    static const std::string letters = "abps:;\x82?*";
    std::string word;
    std::uniform_int_distribution<int> length(1, 4);
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    for (int n = length(random); n > 0; --n)
        word += letters[letter(random)];
    return word;
}

TEST(CzechIndex, FindsWhatThePlainScanFindsInRandomFiles)
{
    std::mt19937 random(30);
    for (int file = 0; file < 200; ++file) {
        std::string text = random_dictionary(random);
        Indexed dictionary(text);
        ASSERT_TRUE(dictionary.has_index()) << text;
        for (int word = 0; word < 20; ++word) {
            std::string w = random_word(random);
            ASSERT_EQ(dictionary.search(w, true), dictionary.search(w, false)) << "file:\n" << text << "word: " << w;
        }
    }
}

// Enough keys for the samples of every 256th to matter, many of them
// alike in their first 16 bytes, which is all a sample holds.
TEST(CzechIndex, FindsWhatThePlainScanFindsPastItsSamples)
{
    std::mt19937 random(256);
    const std::string stems[] = {"a", "ab", "abababababababab", "abababababababa", "b", "bbbbbbbbbbbbbbbbbb"};
    std::uniform_int_distribution<std::size_t> stem(0, std::size(stems) - 1);
    std::uniform_int_distribution<int> letter('a', 'c');
    std::uniform_int_distribution<int> length(0, 3);
    std::string file;
    std::vector<std::string> czech;
    for (int r = 0; r < 3000; ++r) {
        std::string c = stems[stem(random)];
        for (int n = length(random); n > 0; --n)
            c += static_cast<char>(letter(random));
        czech.push_back(c);
        file += "*" + c + ">x\n";
    }
    Indexed dictionary(file);
    ASSERT_TRUE(dictionary.has_index());
    for (int word = 0; word < 300; ++word) {
        std::string w = czech[static_cast<std::size_t>(word) * 7];
        w = w.substr(0, std::uniform_int_distribution<std::size_t>(1, w.size())(random));
        if (word % 3 == 0)
            w += '*';
        ASSERT_EQ(dictionary.search(w, true), dictionary.search(w, false)) << w;
    }
}

}  // namespace
}  // namespace vt
