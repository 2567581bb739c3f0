// The wording of a look-up's summary, the one place of it: the interactive
// look-up and verbatrove-lookup both give it.
#pragma once

#include "dictionary/search.h"

#include <string>

namespace vt {

// The summary line's text, which the screen starts with a line break and a
// blank: the number of hits, or, when there were none, the search word and
// the records examined.
std::string summary_text(const LookupCounts& counts, const char* word);

}  // namespace vt
