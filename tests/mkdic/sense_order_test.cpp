#include "mkdic/sense_order.h"
#include "mkdic/source_first.h"
#include "mkdic/word_family.h"

#include <gtest/gtest.h>

namespace vt::mkdic {
namespace {

// Fills just what the ordering tests vary; the two parts of a Sense left empty play no part in
// them.
Sense sense(std::string english, long given = 1, std::vector<std::string> fields = {})
{
    return {std::move(english), {}, std::move(fields), {}, given};
}

std::vector<std::string> ordered(std::vector<Sense> senses, const EnglishWordCounts& words,
                                 const EnglishCommonness& commonness = {})
{
    order_senses(senses, words, commonness);
    std::vector<std::string> english;
    for (const Sense& s : senses)
        english.push_back(s.english);
    return english;
}

// FreeDict's English headwords: "time" and "water" stand in several, the
// rare words in one.
EnglishWordCounts some_headwords()
{
    EnglishWordCounts words;
    for (const char* headword : {"time", "time", "in time", "time zone", "water", "water lily", "aqua",
                                 "twelvemonth", "year", "a bit of fluff", "cat", "bit", "dog eat dog"})
        words.add_headword(headword);
    return words;
}

TEST(SenseOrder, CountsEachHeadwordOnceAndWeighsAPhraseByItsRarestWord)
{
    EnglishWordCounts words = some_headwords();
    EXPECT_EQ(words.weight("time"), 3);
    EXPECT_EQ(words.weight("Time"), 3);
    EXPECT_EQ(words.weight("water"), 2);
    EXPECT_EQ(words.weight("time zone"), 1);
    EXPECT_EQ(words.weight("never seen"), 1);
    EXPECT_EQ(words.weight("dog"), 1);  // a word twice in one headword counts once
    EXPECT_EQ(words.weight("1984"), 1);  // no word at all weighs as the rarest
    EXPECT_EQ(english_words("e'er, A.M."), (std::vector<std::string>{"e", "er", "a", "m"}));
}

TEST(SenseOrder, PlainBeforeLabelledSingleWordsBeforePhrasesThenTheHeavier)
{
    EnglishWordCounts words = some_headwords();
    struct Case {
        std::vector<Sense> given;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{sense("aqua"), sense("water")}, {"water", "aqua"}},
        {{sense("twelvemonth"), sense("year")}, {"twelvemonth", "year"}},  // equals keep their order
        {{sense("aqua", 3), sense("water")}, {"aqua", "water"}},            // given by three entries
        {{sense("a bit of fluff"), sense("cat")}, {"cat", "a bit of fluff"}},
        {{sense("time", 1, {"econ"}), sense("aqua")}, {"aqua", "time"}},
        {{sense("in time"), sense("water", 1, {"chem"})}, {"in time", "water"}},
        {{sense("chicken-hearted"), sense("aqua")}, {"aqua", "chicken-hearted"}},  // a compound is a phrase
        {{sense("water", 1, {"chem"}), sense("aqua", 1, {"gen"})}, {"aqua", "water"}},  // [gen] is no field
        // a plural beside its singular counts as a phrase; -ics is no plural
        {{sense("times", 3), sense("time")}, {"time", "times"}},
        {{sense("watches (n)", 3), sense("watch (n)")}, {"watch (n)", "watches (n)"}},
        {{sense("economics", 3), sense("economic")}, {"economics", "economic"}},
        // weighed by the English without its labels and notes
        {{sense("cat"), sense("water (n) (h2o)"), sense("time (v)")}, {"time (v)", "water (n) (h2o)", "cat"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ordered(c.given, words), c.expected) << c.expected.front();
}

// A sense the headword's family shares goes before the heavier ones, after
// what offends, a field and a phrase have decided.
TEST(SenseOrder, TheFamilysSenseBeforeTheHeavier)
{
    EnglishWordCounts words = some_headwords();
    auto shared = [](Sense s) {
        s.family = true;
        return s;
    };
    EXPECT_EQ(ordered({sense("water", 3), shared(sense("aqua"))}, words), (std::vector<std::string>{"aqua", "water"}));
    EXPECT_EQ(ordered({shared(sense("aqua", 1, {"chem"})), sense("water")}, words),
              (std::vector<std::string>{"water", "aqua"}));
    EXPECT_EQ(ordered({shared(sense("in time")), sense("water")}, words),
              (std::vector<std::string>{"water", "in time"}));
}

// Which senses the words formed from a headword share.
TEST(WordFamily, FindsTheSensesItsFamilyShares)
{
    const std::vector<FamilyWord> words = {
        {"krutý", {"hard", "severe", "cruel"}},
        {"krutost", {"cruelty", "brutality"}},  // its family is what starts with krutost
        {"krutě", {"cruelly"}},
        {"vous", {"hair", "beard", "whisker"}},
        {"vousatý", {"bearded"}},
        // no family: the start of another word only (lesk of les)
        {"les", {"wood", "forest"}},
        {"lesk", {"woodwork", "shine"}},
        // a phrase, and a sense of more than one word, share nothing
        {"dobrý den", {"hello", "good day"}},
        {"dobrák", {"good man", "goodie"}},
        {"dobro", {"good", "good day"}},
    };
    EXPECT_EQ(family_senses(words), (std::vector<std::vector<bool>>{
                                        {false, false, true},
                                        {false, false},
                                        {false},
                                        {false, true, false},
                                        {false},
                                        {false, false},
                                        {false, false},
                                        {false, false},
                                        {false, false},
                                        {true, false},
                                    }));
}

TEST(WordFamily, AStartOfTooManyWordsIsNoFamily)
{
    std::vector<FamilyWord> words = {{"prosa", {"prose", "writing"}}};
    for (std::size_t i = 0; i <= family_limit; ++i)
        words.push_back({"pros" + std::to_string(i), {"prose"}});
    EXPECT_EQ(family_senses(words).front(), (std::vector<bool>{false, false}));
    words.resize(family_limit);
    EXPECT_EQ(family_senses(words).front(), (std::vector<bool>{true, false}));
}

TEST(SenseOrder, GradedListsGiveTheRarestWordsGradeAndSkipWhatIsNoPlainWord)
{
    EnglishCommonness commonness;
    EXPECT_TRUE(commonness.empty());
    EXPECT_EQ(commonness.grade("cat"), 0);
    commonness.add_list("the\nDog\ndon't\ncat", 20);
    commonness.add_list("the\nblack\n", 10);
    EXPECT_EQ(commonness.grade("the"), 10);  // the commonest grade wins
    EXPECT_EQ(commonness.grade("Cat"), 20);
    EXPECT_EQ(commonness.grade("black cat"), 20);
    EXPECT_EQ(commonness.grade("black dog"), 0);  // capitals mark a name in the lists
    EXPECT_EQ(commonness.grade("don't"), 0);
}

// A common English word with few Czech translations before a rare one or
// one that many Czech words translate.
TEST(SenseOrder, GradedListsPutCommonWordsWithFewTranslationsFirst)
{
    EnglishWordCounts words = some_headwords();
    EnglishCommonness commonness;
    commonness.add_list("time\nyear\n", 10);
    commonness.add_list("aqua\n", 60);
    auto translated = [](std::string english, long translations, long given = 1) {
        Sense s = sense(std::move(english), given);
        s.translations = translations;
        return s;
    };
    struct Case {
        std::vector<Sense> given;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{translated("twelvemonth", 1), translated("year", 1)}, {"year", "twelvemonth"}},  // in no list
        {{translated("aqua", 1), translated("time", 1)}, {"time", "aqua"}},
        {{translated("time", 40), translated("year", 2)}, {"year", "time"}},
        {{translated("time", 40, 9), translated("year", 2)}, {"time", "year"}},  // given by nine entries
        {{translated("time", 1, 1), translated("aqua", 1, 1)}, {"time", "aqua"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ordered(c.given, words, commonness), c.expected) << c.expected.front();
}

// The source list's senses lead, in its order; FreeDict's follow, without
// those the list gives ("to be" is "be"); the list's own headwords join.
// A headword the list has says so, and where FreeDict has only the name
// (Slunce), the list's small letter stands (Být is no such word).
TEST(SourceFirst, TheListsSensesLeadAndItsOtherHeadwordsJoin)
{
    std::vector<Entry> entries{{"byt", {"exist (v)", "be"}, "být", 2, {}, false},
                               {"byt", {"flat (n)"}, "byt", 1, {}, false},
                               {"pes", {"dog (n)", "hound"}, "pes", 2, {}, false},
                               {"Slunce", {"Sun (n)"}, "Slunce", 1, {}, false}};
    const std::vector<Entry> list{{"byt", {"to be", "to live"}, "Být"},
                                  {"neni", {"is not (see být)"}, "není"},
                                  {"pes", {"dog"}, "pes"},
                                  {"slunce", {"sun"}, "slunce"},
                                  {"byt", {"to exist; to stay"}, "být"}};
    SourceFirstCounts counts;
    lead_with_source_list(entries, list, counts);
    std::vector<std::string> shown;
    for (const Entry& entry : entries) {
        std::string line = entry.czech + " " + entry.headword + " " + std::to_string(entry.given) +
                           (entry.listed ? " listed" : "") + ":";
        for (const std::string& s : entry.senses)
            line += " " + s + ";";
        shown.push_back(line);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "byt být 4 listed: to be; to live; to exist; to stay; exist (v);",
                         "byt byt 1: flat (n);",
                         "pes pes 3 listed: dog; hound;",
                         "slunce slunce 2 listed: sun; Sun (n);",
                         "neni není 1 listed: is not (see být);",
                     }));
    EXPECT_EQ(counts.led, 3);
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(sense_key("to be (impf.)"), "be");
    EXPECT_EQ(sense_key("toast"), "toast");
}

}  // namespace
}  // namespace vt::mkdic
