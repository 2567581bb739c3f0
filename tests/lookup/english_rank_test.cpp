// The -w order between a verb's sense and another's for the same English
// word, by the word's commoner part of speech.
#include "lookup/english_rank.h"

#include <gtest/gtest.h>

#include <optional>

namespace vt::test {
namespace {

using lookup::english_rank;
using lookup::WordFit;
using lookup::WordPlace;

TEST(EnglishRank, PutsTheWordsCommonerPartOfSpeechFirst)
{
    WordPlace verb{WordFit::whole_sense, 1};
    verb.verb = true;
    WordPlace other{WordFit::whole_sense, 1};
    // rybařit has more forms pointing to it than ryba
    auto fishing = [&](std::optional<bool> mainly_verb) { return english_rank(verb, "rybarit: to fish", 13, mainly_verb); };
    auto fish = [&](std::optional<bool> mainly_verb) { return english_rank(other, "ryba: fish", 8, mainly_verb); };
    EXPECT_LT(fish(false), fishing(false));
    EXPECT_LT(fishing(true), fish(true));
    // unknown: the commoner headword, as before
    EXPECT_LT(fishing(std::nullopt), fish(std::nullopt));
    // the part of speech weighs less than the fit and the sense's place
    WordPlace later{WordFit::whole_sense, 2};
    EXPECT_LT(fishing(false), english_rank(later, "ryba: animal; fish", 8, false));
    WordPlace noted{WordFit::noted_sense, 1};
    EXPECT_LT(fishing(false), english_rank(noted, "ryba: fish (n)", 8, false));
}

TEST(EnglishRank, PutsAPlainWordBeforeALabelledOne)
{
    WordPlace plain{WordFit::whole_sense, 1};
    WordPlace marked = plain;
    marked.marked = true;
    // pusa has more forms pointing to it than usta
    EXPECT_LT(english_rank(plain, "usta: mouth", 5), english_rank(marked, "pusa: mouth; kiss (coll.)", 20));
    // the label weighs less than the fit and the sense's place
    WordPlace later{WordFit::whole_sense, 2};
    EXPECT_LT(english_rank(marked, "pusa: mouth; kiss (coll.)", 20), english_rank(later, "huba: jaw; mouth", 30));
    WordPlace noted{WordFit::noted_sense, 1};
    EXPECT_LT(english_rank(marked, "pusa: mouth; kiss (coll.)", 20), english_rank(noted, "usta: mouth (n)", 30));
}

// A reflexive verb is one word, a longer Czech part a phrase.
TEST(EnglishRank, CountsAReflexiveVerbAsOneWord)
{
    WordPlace place{WordFit::whole_sense, 1};
    for (const char* word : {"ptat se: to ask (impf.)", "pamatovat si: to remember", "se: oneself", "si: oneself"})
        EXPECT_FALSE(english_rank(place, word, 0).phrase) << word;
    for (const char* phrase :
         {"jit do duchodu: to retire", "dat si pozor: to beware", "se mnou: with me", "kolik to stoji: how much"})
        EXPECT_TRUE(english_rank(place, phrase, 0).phrase) << phrase;
}

// "chybový: error (adj.)" after "chyba: mistake; error", wherever it stands.
TEST(EnglishRank, PutsTheNounBeforeAnAdjectiveMadeOfIt)
{
    WordPlace adjective{WordFit::whole_sense, 1};
    adjective.attributive = true;
    WordPlace later{WordFit::whole_sense, 3};
    EXPECT_LT(english_rank(later, "chyba: mistake; fault; error", 5),
              english_rank(adjective, "chybovy: error (adj.)", 20));
    // it weighs less than a phrase
    EXPECT_LT(english_rank(adjective, "chybovy: error (adj.)", 20),
              english_rank(later, "chyba hry: error of the game", 5));
}

}  // namespace
}  // namespace vt::test
