// Finding the word a reader meant, through the built verbatrove-lookup on
// near_words/$vtrove.dic, a dictionary of near headwords and of English
// words that stand inside longer ones: the suggestions for a miss and the
// English hits where the text is a whole word.
#include "tests/support/json.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vt::test {
namespace {

// Runs the built program on a dictionary of near headwords and compares status, standard output
// and standard error exactly. One table covers the suggestions for a missed word, the other the
// choice and order of English hits under -w; both go through one parameterized test. A last test
// checks both features together in JSON, where suggestions move from standard error to standard
// output. The expected orders rest on the senses and record order of the fixture, so a new record
// there can change several cases.
const std::string program = VT_LOOKUP;
const std::string folder = VT_SOURCE_DIR "/tests/lookup/near_words";

// Has no field for standard input: each case names its words in args, because without any the
// program would read them from there.
struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class NearWords : public ::testing::TestWithParam<Case> {};

TEST_P(NearWords, WritesWhatTheReaderMeant)
{
    const Case& c = GetParam();
    ProgramRun run = run_program(program, c.args, folder);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

// The order by distance: kocka is kocak with its last two letters swapped; kocar, konak and kozak
// each replace one letter; mocal replaces two and comes last. Cases below that ask for kocak share
// this line.
const std::string kocak_suggestions =
    "verbatrove-lookup: no \"kocak\"; did you mean: kocka, kocar, konak, kozak, mocal?\n";

// Suggestions leave standard output and the status as they are for a miss: the headings still
// appear, and the status is 1 unless another word has a hit. A longer word may be two edits away,
// as praha is from prace, a three-letter one only one. Wildcards, English searches, -c and -q give
// no suggestions, and with -v they follow the summary line.
INSTANTIATE_TEST_SUITE_P(
    Suggestions, NearWords,
    ::testing::Values(
        // Nearest first, then by senses (kocka has four in two records,
        // mocal two, kolac one), then file order; five at most.
        Case{"nearest_and_commonest_first", {"kocak"}, 1, "", kocak_suggestions},
        Case{"named_as_typed", {"KOČAK"}, 1, "",
             "verbatrove-lookup: no \"KOČAK\"; did you mean: kocka, kocar, konak, kozak, mocal?\n"},
        Case{"swap_and_letter_left_out", {"prcae", "slovnk"}, 1, "== prcae\n== slovnk\n",
             "verbatrove-lookup: no \"prcae\"; did you mean: prace?\n"
             "verbatrove-lookup: no \"slovnk\"; did you mean: slovnik?\n"},
        Case{"headword_compared_lowered", {"praha"}, 1, "",
             "verbatrove-lookup: no \"praha\"; did you mean: Praha, prace?\n"},
        Case{"short_word_one_edit_only", {"sep"}, 1, "", ""},   // two from pes
        // psi has more senses, but pes is the word's own letters swapped.
        Case{"a_swap_before_commoner_words", {"pse"}, 1, "",
             "verbatrove-lookup: no \"pse\"; did you mean: pes, psi?\n"},
        Case{"short_word_within_one", {"pas"}, 1, "", "verbatrove-lookup: no \"pas\"; did you mean: pes?\n"},
        Case{"none_for_a_hit", {"pes", "kocak"}, 0, "== pes\npes: dog\n== kocak\n", kocak_suggestions},
        Case{"none_for_wildcards_or_english", {"koc?k", "kocak*", "\\kocak"}, 1,
             "== koc?k\n== kocak*\n== \\kocak\n", ""},
        Case{"none_with_count", {"-c", "kocak"}, 1, "0\n", ""},
        Case{"none_with_quiet", {"-q", "kocak", "pes"}, 0, "", ""},
        Case{"quiet_miss", {"--quiet", "kocak"}, 1, "", ""},
        Case{"after_the_summary", {"-v", "kocak"}, 1, "",
             "No hit(s) found for kocak in 14 records\n" + kocak_suggestions}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A note in brackets does not stop a sense from being the whole word: "cat (n)" ranks with "cat".
// For house, dum has it as a sense of its own, though the third, and so precedes kavarna, where it
// is only part of "coffee house". Kockovita selma has cat as its first sense but follows kocka,
// where it is the second, because its headword is a phrase. Hits only inside longer words are
// dropped, so categ becomes a miss with status 1.
INSTANTIATE_TEST_SUITE_P(
    WholeWords, NearWords,
    ::testing::Values(
        Case{"cat_first_senses_first_a_word_before_a_phrase", {"-w", "\\cat"}, 0,
             "kocici: cat; catlike; feline\n"
             "traktor: cat (n); tractor\n"
             "kocka: a bit of fluff (n); cat; feline (n)\n"
             "kockovita selma: cat; felid\n"
             "devitiocasa kocka: cat-o'-nine-tails\n",
             ""},
        Case{"house_first_senses_before_third", {"--word", "\\house"}, 0,
             "snemovna: house; House of Commons\n"
             "firma: house (n); firm\n"
             "dum: building; home; house\n"
             "kavarna: coffee house; cafe\n"
             "u: at; by; at the house of\n",
             ""},
        Case{"count_of_the_kept", {"-c", "-w", "\\cat", "\\cat"}, 0, "5 \\cat\n5 \\cat\n", ""},
        Case{"only_longer_words_is_a_miss", {"-w", "\\categ"}, 1, "", ""},
        Case{"czech_word_as_without", {"-w", "kocka"}, 0,
             "kocka: a bit of fluff (n); cat; feline (n)\nkocka: puss\n", ""},
        Case{"empty_text_as_without", {"-cw", "\\"}, 0, "23\n", ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The -w between the two words still applies to the English search, and kocak is treated as
// without it.
TEST(NearWords, JsonGivesSuggestionsBeforeTheCounts)
{
    ProgramRun run = run_program(program, {"--json", "kocak", "-w", "\\house"}, folder);
    EXPECT_EQ(run.status, 0);
    // Empty although kocak is a miss: with --json its suggestions are an object on standard
    // output.
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = lines_of(run.out);
    // Two lines for kocak, suggestions and counts, then five hits and the counts for house: 2 + 5
    // + 1 = 8. It must be an ASSERT, as the fixed indexes below reach up to lines[7].
    ASSERT_EQ(lines.size(), 8u) << run.out;
    auto suggestions = parse_json(lines[0]);
    ASSERT_TRUE(suggestions.has_value()) << lines[0];
    EXPECT_EQ(suggestions->member("word")->string, "kocak");
    std::vector<std::string> names;
    for (const JsonValue& item : suggestions->member("suggestions")->items)
        names.push_back(item.string);
    EXPECT_EQ(names, (std::vector<std::string>{"kocka", "kocar", "konak", "kozak", "mocal"}));
    EXPECT_EQ(parse_json(lines[1])->member("hits")->number, 0);
    // The first hit is the first of the -w order, the same as in the table above.
    EXPECT_EQ(parse_json(lines[2])->member("czech")->string, "snemovna");
    EXPECT_EQ(parse_json(lines[7])->member("hits")->number, 5);
}

}  // namespace
}  // namespace vt::test
