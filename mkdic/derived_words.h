// Participles and verbal nouns that hunspell-cs keeps as roots of their own
// (zadaný, zadání, dělající), and the verb of the dictionary each is made
// from. A word is a verb's when that verb's own hunspell forms hold the form
// it is made of:
//  - a passive participle in -ný or -tý, and a verbal noun in -ní or -tí:
//    its short passive, the word without -ý or -í, with -an lengthened to
//    -án (zadaný, zadání: zadán; hraný, hraní: hrán; zakrytý, zakrytí:
//    zakryt). A short passive is a form in -n or -t whose -a, -o and -y
//    forms are the verb's too, which no infinitive or imperative has;
//  - a present participle in -cí: the word without -cí as a form in -í or
//    -ou, the third person plural (dělající: dělají; nesoucí: nesou;
//    prosící: prosí);
//  - a verbal noun of a verb hunspell gives no passive (bývat, ležet: they
//    take no object), when the verb is the noun with its ending turned
//    back into the infinitive's, no consonant changed (bývání: bývat;
//    ležení: ležet; blednutí: blednout);
//  - an adjective in -telný, of what can be done, when the verb is the
//    word with -t in place of -telný (spustitelný: spustit; měřitelný:
//    měřit; not použitelný, of použít, which no použit is);
//  - ne- before any, when the rest is such a form (nečekaný: čekán of
//    čekat), makes a negated word of it.
// The word leads to those verbs only when the dictionary gives every one of
// them as a verb (and for the last kind, none with a passive: nastavění is
// of nastavět, not of nastavit, whose noun is nastavení; dojení, milking,
// is of dojit, not of dojet): where another verb of hunspell's has that form too, the
// word may be that one's (vyvážený, balanced: vyvážen of vyvážit as of
// vyvážet, to export; smějící, laughing: smějí of smát se as of smět;
// snící, dreaming: sní of snít as of sníst). So a participle never leads
// to the other verb of an aspect pair (zadávaný: zadáván of zadávat, not
// of zadat), nor to a verb hunspell does not make it from, and no word is
// made that hunspell does not hold. A verb is a headword spelt so, without
// se or si: hunspell's zadat is both, and a reflexive's sense is often
// another (topený, topící: heated, heating, of topit; not of topit se, to
// drown).
#pragma once

#include "dictionary/side_file_format.h"
#include "mkdic/entry.h"
#include "mkdic/hunspell_files.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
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
    // Of the verbs, the infinitives without se or si count (zadat; not
    // topit se), their forms hunspell's roots spelt so. Every hunspell root
    // spelt as an infinitive is a verb whose forms may make a word, the
    // dictionary's or not.
    DerivedWords(const HunspellDictionary& hunspell, const std::vector<std::string>& verbs);

    // The verbs root is made from, by the rules above; none for a root
    // with a capital.
    std::vector<DerivedFrom> of(const DicWord& root) const;

private:
    using Keys = std::unordered_map<std::u32string, std::vector<std::u32string>>;

    // A form a root may be made of: the short passive or the third person
    // plural it names, and whether the root says "not" to it.
    struct Candidate {
        std::u32string form;
        const Keys* keys;
        Derivation derivation;
        bool negated;
    };
    std::vector<Candidate> candidates(const std::u32string& root) const;
    std::vector<DerivedFrom> noun_without_passive(const std::u32string& root) const;
    std::vector<DerivedFrom> able_adjective(const std::u32string& root) const;

    // hunspell's verbs that give a form by one suffix (smějí: smát by át
    // to ějí, smět by ět to ějí), found from the form rather than by
    // expanding all twenty thousand. A root spelt as the form is none: kryt
    // (cover) is a noun beside krýt's kryt.
    class VerbsOfForm {
    public:
        explicit VerbsOfForm(const HunspellDictionary& hunspell);
        std::vector<std::u32string> of(const std::u32string& form) const;
        bool verb(const std::u32string& word) const;  // a root spelt as an infinitive

    private:
        std::unordered_map<std::u32string, std::vector<std::pair<char32_t, const AffixRule*>>> by_ending_;
        std::size_t longest_ = 0;
        std::unordered_map<std::u32string, std::u32string> flags_;  // a verb's flags, of all its roots
    };

    VerbsOfForm verbs_of_form_;
    std::unordered_set<std::u32string> verbs_;
    Keys passive_;  // a short passive and hunspell's verbs that have it
    Keys present_;  // a third person plural, the same
    std::unordered_set<std::u32string> with_passive_;  // the dictionary's verbs that have one
};

}  // namespace vt::mkdic
