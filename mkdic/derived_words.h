// Participles and verbal nouns that hunspell-cs keeps as roots of their own
// (zadaný, zadání, dělající), and the verb of the dictionary each is made
// from. A word is the verb's only when the verb's own hunspell forms hold
// the form it is made of:
//  - a passive participle in -ný or -tý, and a verbal noun in -ní or -tí,
//    when they hold its short passive: the word without -ý or -í, with -an
//    lengthened to -án (zadaný, zadání: zadán; hraný, hraní: hrán;
//    zakrytý, zakrytí: zakryt). A short passive is a form in -n or -t
//    whose -a, -o and -y forms are the verb's too, which no infinitive or
//    imperative has;
//  - a present participle in -cí, when they hold the word without -cí as a
//    form in -í or -ou, the third person plural (dělající: dělají; nesoucí:
//    nesou; prosící: prosí);
//  - ne- before any, when they hold the rest (nečekaný: čekán of čekat),
//    makes a negated word of it.
// So a participle never leads to the other verb of an aspect pair
// (zadávaný: zadáván of zadávat, not of zadat), nor to a verb hunspell does
// not make it from, and no word is made that hunspell does not hold. The
// verb is the headword spelt so, without se or si: hunspell's zadat is
// both, and the reflexive's sense is often another (topený, topící: heated,
// heating, of topit; not of topit se, to drown).
#pragma once

#include "dictionary/side_file_format.h"
#include "mkdic/entry.h"
#include "mkdic/hunspell_files.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vt::mkdic {

struct DerivedFrom {
    std::string verb;  // the infinitive, UTF-8, without se or si
    Derivation derivation = Derivation::none;
    bool negated = false;
};

// The headwords the dictionary gives as verbs: a sense starts "to " (zadat:
// to enter; not obrat: turnover, which hunspell knows as a verb too).
std::vector<std::string> verb_headwords(const std::vector<Line>& lines);

class DerivedWords {
public:
    // Of the verbs, those that are infinitives without se or si count
    // (zadat; not topit se); their forms are the expansions of hunspell's
    // roots spelt so.
    DerivedWords(const HunspellDictionary& hunspell, const std::vector<std::string>& verbs);

    // The verbs root is made from, by the rules above; none for a root
    // with a capital.
    std::vector<DerivedFrom> of(const DicWord& root) const;

private:
    std::vector<DerivedFrom> made_of(const std::u32string& stem, Derivation derivation,
                                     const std::unordered_map<std::u32string, std::vector<std::u32string>>& keys) const;

    std::unordered_map<std::u32string, std::vector<std::u32string>> passive_;
    std::unordered_map<std::u32string, std::vector<std::u32string>> present_;
};

}  // namespace vt::mkdic
