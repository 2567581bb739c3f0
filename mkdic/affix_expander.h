// A word of a hunspell list and its flags made into every form they allow:
// the word itself, each suffix and prefix, each suffix's continuation
// suffixes (a second suffix on the first), and a prefix together with the
// suffixes where both classes allow the cross product.
#pragma once

#include "mkdic/hunspell_files.h"

#include <cstddef>
#include <functional>
#include <string>

namespace vt::mkdic {

// single_suffix leaves continuation flags unused, as unmunch does.
enum class Expansion { single_suffix, full };

using FormSink = std::function<void(const std::u32string& form)>;

// No word of cs_CZ has more than 264 forms; one with more than this is an
// affix file whose classes run into each other, and a run that went on
// would take gigabytes.
inline constexpr std::size_t forms_per_word_limit = 20000;

// Calls form for each form of word; a form may come more than once. A word
// flagged as forbidden has none. Each flag counts once, however often the
// word repeats it. Throws HunspellError naming the word when it has more
// than forms_per_word_limit forms.
void expand_word(const AffixFile& affixes, const DicWord& word, const FormSink& form,
                 Expansion expansion = Expansion::full);

}  // namespace vt::mkdic
