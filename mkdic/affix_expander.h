// A word of a hunspell list and its flags made into every form they allow:
// the word itself, each suffix and prefix, each suffix's continuation
// suffixes (a second suffix on the first), and a prefix together with the
// suffixes where both classes allow the cross product.
#pragma once

#include "mkdic/hunspell_files.h"

#include <functional>
#include <string>

namespace vt::mkdic {

// single_suffix leaves continuation flags unused, as unmunch does.
enum class Expansion { single_suffix, full };

using FormSink = std::function<void(const std::u32string& form)>;

// Calls form for each form of word; a form may come more than once. A word
// flagged as forbidden has none.
void expand_word(const AffixFile& affixes, const DicWord& word, const FormSink& form,
                 Expansion expansion = Expansion::full);

}  // namespace vt::mkdic
