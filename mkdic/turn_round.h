// FreeDict's English-Czech entries turned round into Czech-English ones: one
// entry per Czech headword, with every English word that it translates as a
// sense, labelled with its part of speech and field, the most central first.
#pragma once

#include "mkdic/entry.h"
#include "mkdic/freedict_source.h"
#include "mkdic/pc_text.h"
#include "mkdic/english_commonness.h"
#include "mkdic/sense.h"

#include <string_view>
#include <vector>

namespace vt::mkdic {

struct TurnRoundCounts {
    long without_czech = 0;  // entries whose translation held no Czech word
    long merged = 0;         // senses merged into one with the same English rendering
    long ordered = 0;        // headwords with more than one sense, put in order
};

// The Czech headwords of one translation, and the remarks in its round
// brackets. "cena, hodnota (v obchodě)" gives cena and hodnota, and
// "v obchodě".
struct CzechSide {
    std::vector<std::u32string> headwords;
    std::vector<std::u32string> remarks;
};
CzechSide split_translation(std::u32string_view translation);

// What an entry gives its Czech headwords.
Sense sense_of(const FreeDictEntry& entry, const CzechSide& side, TextCounts& counts);

// The sense as shown, e.g. "till (n) [econ] (v obchode)", or
// "water (n v) [chem med]" for several labels.
std::string sense_text(const Sense& sense);

// Entries in the order their Czech headwords first appear, each English
// rendering once in each, the senses in the order of sense_order.h.
std::vector<Entry> turn_round(const std::vector<FreeDictEntry>& entries, TextCounts& text,
                              TurnRoundCounts& counts, const EnglishCommonness& commonness = {});

}  // namespace vt::mkdic
