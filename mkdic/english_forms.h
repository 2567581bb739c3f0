// The inflected forms of the English words a dictionary holds, each with
// the word it is a form of (houses of house, went of go), so that an
// English word typed inflected finds the entries of its word: from
// hunspell's English affix files (Debian's hunspell-en-us) and our own list
// of irregular forms.
#pragma once

#include "mkdic/entry.h"
#include "mkdic/hunspell_files.h"

#include <string>
#include <vector>

namespace vt::mkdic {

struct EnglishForm {
    std::string form;   // lowered ASCII
    std::string word;   // the word the dictionary's English holds
    bool operator==(const EnglishForm&) const = default;
};

// The forms of every English word of lines (runs of ASCII letters, lowered)
// that hunspell's word list or our irregular list gives forms to, each pair
// once, sorted by form then word. A form that is itself a word of lines is
// kept too (better of good, beside better's own entries). hunspell may be
// null: the irregular list alone.
std::vector<EnglishForm> english_forms(const std::vector<Line>& lines, const HunspellDictionary* hunspell);

// Our own list of irregular English forms, "word TAB form form ...".
extern const char* const irregular_english;

}  // namespace vt::mkdic
