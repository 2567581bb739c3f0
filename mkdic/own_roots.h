// Forms that hunspell-cs keeps as roots of their own, with their own
// endings (vedl, vedla, vedli; barev), and the headword each is a form of,
// by four rules:
//  - a root that the irregular list names as a form of a headword is one
//    (vedl of vést), and so are its forms; where the root is a headword
//    too, only when the list names it a form of that one headword alone and
//    names all its forms too (budu, bude, budou of být; not let, a word of
//    its own beside the let of rok);
//  - a root that is a verb's prefix before such a form is a form of the
//    prefixed headword (zavedl of zavést, přivedl of přivést);
//  - a comparative is a form of the adjective whose positive hunspell
//    declines (novější of nový, rychlejší of rychlý, tišší of tichý),
//    and so are its forms (nejrychlejší);
//  - a root without flags that is a genitive plural with e inserted
//    before the last consonant is a form of the -a or -o noun that
//    hunspell declines (barev of barva, karet of karta).
#pragma once

#include "mkdic/forms_table.h"
#include "mkdic/hunspell_files.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vt::mkdic {

class OwnRoots {
public:
    OwnRoots(const std::vector<IrregularForms>& irregular, const HunspellDictionary& hunspell);

    // The headwords (UTF-8, as the irregular list spells them) that the
    // list names word a form of, by the first rule.
    std::vector<std::string> listed(const DicWord& word) const;
    // Whether every one of forms, or the form it negates (nebudu of budu),
    // is a form of headword in the irregular list.
    bool all_listed(const std::vector<std::u32string>& forms, const std::string& headword) const;
    // Those the other rules give. They hold where a root is a headword
    // too (přivedl: brought), which the first would not: there the list's
    // forms may belong to another headword (má: my; of mít and můj).
    std::vector<std::string> derived(const DicWord& word) const;

private:
    std::unordered_map<std::u32string, std::vector<std::u32string>> irregular_;
    std::unordered_set<std::u32string> declined_;
};

}  // namespace vt::mkdic
