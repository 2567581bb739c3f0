// Finding the word a reader meant: the edit distance behind the suggestions,
// where English text stands as a whole word, and both through the built
// verbatrove-lookup on near_words/$vtrove.dic, a dictionary of near
// headwords and of English words that stand inside longer ones.
#include "lookup/edit_distance.h"
#include "lookup/suggestions.h"
#include "platform/file.h"
#include "lookup/whole_word.h"
#include "tests/support/json.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vt::test {
namespace {

using lookup::bounded_edit_distance;
using lookup::WordFit;
using lookup::WordPlace;

struct DistanceCase {
    const char* a;
    const char* b;
    int bound;
    int distance;   // bound + 1 when farther
};

TEST(EditDistance, CountsEditsUpToTheBound)
{
    for (const DistanceCase& c : std::vector<DistanceCase>{
             {"kocka", "kocka", 2, 0},
             {"kocak", "kocka", 2, 1},      // a swap of neighbours is one edit
             {"slovnk", "slovnik", 2, 1},   // a letter left out
             {"prcae", "prace", 2, 1},
             {"kocak", "mocal", 2, 2},
             {"kocak", "kocici", 2, 3},
             {"ab", "ba", 1, 1},
             {"ca", "abc", 2, 3},           // no edit of a swapped pair again
             {"abcdef", "badcfe", 2, 3},
             {"", "ab", 2, 2},
             {"", "abc", 2, 3},
             {"pes", "pesek", 1, 2},        // lengths alone put it past the bound
             {"abcdefgh", "abcdefgh", 0, 0},
             {"xbcdefgh", "abcdefgh", 0, 1},
         }) {
        EXPECT_EQ(bounded_edit_distance(c.a, c.b, c.bound), c.distance) << c.a << " " << c.b;
        EXPECT_EQ(bounded_edit_distance(c.b, c.a, c.bound), c.distance) << c.b << " " << c.a;
    }
}

struct PlaceCase {
    const char* english;
    const char* text;
    std::optional<WordPlace> place;
};

TEST(WholeWord, FindsTheBestPlaceOfAWholeWord)
{
    for (const PlaceCase& c : std::vector<PlaceCase>{
             {"cat; feline", "cat", WordPlace{WordFit::whole_sense, 1}},
             {"a bit of fluff (n); cat; feline (n)", "cat", WordPlace{WordFit::whole_sense, 2}},
             {"cat (n); tractor", "cat", WordPlace{WordFit::noted_sense, 1}},
             {"to eat (impf.)", "eat", WordPlace{WordFit::whole_sense, 1}},
             {"to eat (up) (pf.)", "eat", WordPlace{WordFit::noted_sense, 1}},
             {"to do; to make (pf.; impf. delat)", "make", WordPlace{WordFit::whole_sense, 2}},
             {"to walk (a dog) (impf.)", "dog", WordPlace{WordFit::inside_sense, 1}},
             {"to be", "to be", WordPlace{WordFit::whole_sense, 1}},
             {"to eat out", "eat", WordPlace{WordFit::sense_edge, 1}},
             // A form's pointer is no English: "of" and the headword stand in it.
             {"river (acc. of reka)", "river", WordPlace{WordFit::whole_sense, 1, true}},
             {"river (acc. of reka)", "of", std::nullopt},
             {"went (past; pl. of see)", "see", std::nullopt},
             {"went (neut.); it was about (form of jit)", "went", WordPlace{WordFit::noted_sense, 1, true}},
             {"a piece of cake", "cake", WordPlace{WordFit::sense_edge, 1}},
             {"alley cat", "cat", WordPlace{WordFit::sense_edge, 1}},
             {"tom cat; cat", "cat", WordPlace{WordFit::whole_sense, 2}},
             {"let the cat out", "cat", WordPlace{WordFit::inside_sense, 1}},
             {"cat's eye", "cat", WordPlace{WordFit::sense_edge, 1}},
             {"pussy-cat", "cat", WordPlace{WordFit::sense_edge, 1}},
             {"category; locate; bobcat", "cat", std::nullopt},
             {"concatenate; cat", "cat", WordPlace{WordFit::whole_sense, 2}},
             {"cat\x82", "cat", std::nullopt},   // an accented letter is a letter
             {"at the house of", "the house", WordPlace{WordFit::inside_sense, 1}},
             {"", "cat", std::nullopt},
         }) {
        std::optional<WordPlace> place = lookup::whole_word_place(c.english, c.text);
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.english;
        if (place) {
            EXPECT_EQ(place->fit, c.place->fit) << c.english;
            EXPECT_EQ(place->sense, c.place->sense) << c.english;
            EXPECT_EQ(place->form_of, c.place->form_of) << c.english;
        }
    }
}

const std::string program = VT_LOOKUP;
const std::string folder = VT_SOURCE_DIR "/tests/lookup/near_words";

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

const std::string kocak_suggestions =
    "verbatrove-lookup: no \"kocak\"; did you mean: kocka, kocar, konak, kozak, mocal?\n";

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

TEST(NearWords, JsonGivesSuggestionsBeforeTheCounts)
{
    ProgramRun run = run_program(program, {"--json", "kocak", "-w", "\\house"}, folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 8u) << run.out;
    auto suggestions = parse_json(lines[0]);
    ASSERT_TRUE(suggestions.has_value()) << lines[0];
    EXPECT_EQ(suggestions->member("word")->string, "kocak");
    std::vector<std::string> names;
    for (const JsonValue& item : suggestions->member("suggestions")->items)
        names.push_back(item.string);
    EXPECT_EQ(names, (std::vector<std::string>{"kocka", "kocar", "konak", "kozak", "mocal"}));
    EXPECT_EQ(parse_json(lines[1])->member("hits")->number, 0);
    EXPECT_EQ(parse_json(lines[2])->member("czech")->string, "snemovna");
    EXPECT_EQ(parse_json(lines[7])->member("hits")->number, 5);
}

// The reach and the ranking on dictionaries made for the case: a headword
// as short as the reach allows is in, a four-letter word reaches one edit,
// and a headword's senses are summed over its records.
TEST(NearHeadwords, ReachAndSensesDecideWhatIsSuggested)
{
    struct NearCase {
        const char* records;
        const char* word;
        std::vector<std::string> suggested;
    };
    for (const NearCase& c : {
             NearCase{"<pes>dog\n<psi>dogs\n", "pesy", {"pes"}},
             NearCase{"<les>forest\n", "lesni", {"les"}},
             NearCase{"<mesto>town\n<mista>places\n<mista>seats\n", "mesta", {"mista", "mesto"}},
         }) {
        TempDir dir;
        dir.write("d.dic", c.records);
        Files files(dir.fd());
        File* file = files.fopen("d.dic", "rt");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(lookup::suggest_headwords(*file, c.word, nullptr), c.suggested) << c.word;
        files.fclose(file);
    }
}

}  // namespace
}  // namespace vt::test
