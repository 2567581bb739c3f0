// How well a record answers an English word typed with -w: the place of
// the word in its English part, then what the record's Czech tells.
#pragma once

#include "lookup/whole_word.h"

#include <cstdint>
#include <optional>

namespace vt::lookup {

struct EnglishRank {
    WordPlace place;
    bool via_form = false;    // found by the word the typed one is an inflected form of
    bool phrase = false;      // the Czech part is more than one word
    std::uint32_t weight = 0; // forms that point to its headword, +1 for our list's: the commoner has more
    bool perfective = false;  // a verb labelled "(pf.", which a learner meets after its pair
    bool other_part = false;  // a verb's sense of a word mostly a noun ("to fish"), or the other way round
};

// The better answer: a headword's sense before a form's; the word as a
// sense (with a note or without) before the word inside a longer one; the
// word as typed before the word it is a form of (went, then go); a single
// Czech word (a reflexive verb too: ptát se) before a phrase; a noun before
// an adjective made of it ("chybový: error (adj.)"); the word as the first
// sense before a later one; the closer fit; a plain word before
// one labelled coll., diminutive, formal …; the word's commoner part of
// speech (ryba before rybařit for "fish"); the commoner headword; an
// imperfective verb before a perfective one; then the earlier sense.
bool operator<(const EnglishRank& a, const EnglishRank& b);

// The rank of record, whose English part holds the word at place, and
// whose headword weight forms point to; mainly_verb says whether the word
// is more often a verb than not, where that is known.
EnglishRank english_rank(const WordPlace& place, const char* record, std::uint32_t weight,
                         std::optional<bool> mainly_verb = std::nullopt);

}  // namespace vt::lookup
