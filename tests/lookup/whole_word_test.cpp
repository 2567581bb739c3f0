// Where English text stands in a record's English part as a whole word, and
// how well it fits there.
#include "lookup/whole_word.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vt::test {
namespace {

using lookup::WordFit;
using lookup::WordPlace;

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

// A sense is a verb's when it says "to", or FreeDict labels it "(v)".
TEST(WholeWord, TellsAVerbsSense)
{
    struct Case {
        const char* english;
        bool verb;
    };
    for (const Case& c : {Case{"to fish (impf.)", true}, Case{"fish (v)", true}, Case{"angle; to fish", true},
                          Case{"fish", false}, Case{"fish (n)", false}, Case{"fish; to fish", false},
                          Case{"fish for compliments", false}}) {
        std::optional<WordPlace> place = lookup::whole_word_place(c.english, "fish");
        ASSERT_TRUE(place) << c.english;
        EXPECT_EQ(place->verb, c.verb) << c.english;
    }
}

// A label saying the word is not the plain one marks the sense it stands
// with; the shipped list's after the last sense marks the whole record.
TEST(WholeWord, TellsARegisterLabel)
{
    struct Case {
        const char* english;
        bool marked;
    };
    for (const Case& c : {Case{"mouth; kiss (coll.)", true}, Case{"mouth (diminutive)", true},
                          Case{"to mouth; to withdraw (formal; pf.)", true},
                          Case{"mouth (formal or plural, form of byt)", true},
                          Case{"mouth; gob (n) [coll]", false}, Case{"gob (n) [coll]; mouth", false},
                          Case{"mouth [archaic med]", true}, Case{"jaw; mouth (n) (hovor.)", true},
                          Case{"mouth; jaw (n) (hovor.)", false}, Case{"mouth (of a child)", false},
                          Case{"mouth [med child]", true}, Case{"mouth (pf.; impf. collect)", false},
                          Case{"mouth [lit]", true}, Case{"mouth (lit)", false}, Case{"mouth", false}}) {
        std::optional<WordPlace> place = lookup::whole_word_place(c.english, "mouth");
        ASSERT_TRUE(place) << c.english;
        EXPECT_EQ(place->marked, c.marked) << c.english;
    }
}

// The shipped list's "(adj.)" says the Czech is an adjective made of the
// English noun; FreeDict's "(adj)" is a part of speech like "(n)".
TEST(WholeWord, TellsAnAdjectiveMadeOfTheNoun)
{
    struct Case {
        const char* english;
        bool attributive;
    };
    for (const Case& c : {Case{"snow (adj.)", true}, Case{"rural; snow (adj.)", true},
                          Case{"snow; snowy (adj.)", false}, Case{"snow (adj)", false}, Case{"snow", false}}) {
        std::optional<WordPlace> place = lookup::whole_word_place(c.english, "snow");
        ASSERT_TRUE(place) << c.english;
        EXPECT_EQ(place->attributive, c.attributive) << c.english;
    }
}

}  // namespace
}  // namespace vt::test
