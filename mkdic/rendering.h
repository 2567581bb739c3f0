// The English rendering of a sense: what a reader takes for the same word
// twice, whatever labels and notes stand with it. The compiler merges
// senses by it, and the lint finds senses given twice by it.
#pragma once

// The senses of an English part, split at each "; " outside brackets
// (senses_of), are the dictionary's own.
#include "dictionary/pointer.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

// sense without its bracketed labels and notes ("water (n) [chem] (h2o)"
// renders "water"). A phrase or a sentence renders with its first letter
// lowered, since a capital there only starts the sentence; a single word
// keeps its case, which means something (Bar, bar).
std::string rendering(std::string_view sense);

}  // namespace vt::mkdic
