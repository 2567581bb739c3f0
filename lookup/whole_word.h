// Where English text stands in a record's English part as a whole word
// (no letter on either side), and how well it matches the record: as a
// whole sense, at a sense's start or end, or inside one. Senses are the
// parts between "; " outside brackets; a form's pointer to its headword
// ("(acc. of reka)") is no English text and is passed over.
#pragma once

#include <optional>
#include <string_view>

namespace vt::lookup {

enum class WordFit {
    whole_sense,     // "cat" in "feline; cat", "eat" in "to eat", "to eat (impf.)"
    noted_sense,     // "eat" in "to eat (up)", "cat" in "cat (n)": a sense with a note
    sense_edge,      // "cat" in "tom cat", "cat food"
    inside_sense,    // "cat" in "let the cat out"
};

struct WordPlace {
    WordFit fit;
    int sense;   // 1 for the first sense
    bool form_of = false;   // the record is a form's, with a pointer to its headword
    bool verb = false;      // the sense is a verb's: "to fish", "fish (v)"
    bool marked = false;    // the sense, or the record as a whole, is labelled coll., dim., formal …
    bool attributive = false;  // the shipped list's "snow (adj.)": an adjective made of the noun

    // The better place: a headword's sense before a form's, then the
    // closer fit, then the earlier sense.
    friend bool operator<(const WordPlace& a, const WordPlace& b)
    {
        if (a.form_of != b.form_of)
            return b.form_of;
        if (a.fit != b.fit)
            return a.fit < b.fit;
        return a.sense < b.sense;
    }
};

// The best place of text (not empty) as a whole word in english, or none
// when it stands there only as a part of longer words, inside a pointer, or
// not at all.
std::optional<WordPlace> whole_word_place(std::string_view english, std::string_view text);

}  // namespace vt::lookup
