// Where English text stands in a record's English part as a whole word
// (no letter on either side), and how well it matches the record: as a
// whole sense, at a sense's start or end, or inside one. Senses are the
// parts between "; ".
#pragma once

#include <optional>
#include <string_view>

namespace vt::lookup {

enum class WordFit {
    whole_sense,     // "cat" in "feline; cat"
    sense_edge,      // "cat" in "cat (n)", "tom cat"
    inside_sense,    // "cat" in "let the cat out"
};

struct WordPlace {
    WordFit fit;
    int sense;   // 1 for the first sense

    // The better place: the closer fit, then the earlier sense.
    friend bool operator<(const WordPlace& a, const WordPlace& b)
    {
        if (a.fit != b.fit)
            return a.fit < b.fit;
        return a.sense < b.sense;
    }
};

// The best place of text (not empty) as a whole word in english, or none
// when it stands there only as a part of longer words, or not at all.
std::optional<WordPlace> whole_word_place(std::string_view english, std::string_view text);

}  // namespace vt::lookup
