// The suggestions for a miss taken from the index's headwords are the ones
// the pass over every record gives, in the same order, on the shipped list
// compiled with its accents.
#include "dictionary/side_files.h"
#include "lookup/suggestions.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vt::test {
namespace {

TEST(IndexedSuggestions, AreThoseOfThePassOverEveryRecord)
{
    TempDir dir;
    ASSERT_EQ(run_mkdic(dir.path(), "--no-forms " VT_SOURCE_DIR "/data/czech-english.tsv").status, 0);
    Files files(dir.fd());
    SideFiles side = open_side_files(files, dictionary_name);
    ASSERT_TRUE(side.index && side.accents);

    // The misspellings of the benchmark, and words at the edges of the reach.
    std::vector<std::string> words = {"a", "z", "bty", "pse", "xyzw", "abcde", "prah", "zeny", "stul",
                                      std::string(60, 'a')};
    std::ifstream list(VT_SOURCE_DIR "/bench/misspelt_words.txt");
    for (std::string line; std::getline(list, line);)
        words.push_back(line.substr(0, line.find(' ')));
    ASSERT_GT(words.size(), 20u);
    int with_suggestions = 0;
    for (const std::string& word : words) {
        File* file = open_dictionary(files, dictionary_name);
        ASSERT_NE(file, nullptr);
        std::vector<std::string> scanned = lookup::suggest_headwords(*file, word, &*side.accents);
        files.fclose(file);
        EXPECT_EQ(lookup::suggest_headwords(*side.index, word, &*side.accents), scanned) << word;
        with_suggestions += scanned.empty() ? 0 : 1;
    }
    EXPECT_GT(with_suggestions, 20);
}

}  // namespace
}  // namespace vt::test
