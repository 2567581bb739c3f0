// The interactive look-up: one search of the dictionary file, written to the
// console as hit lines and exactly one summary line.
#pragma once

#include "console/console.h"
#include "console/file.h"
#include "dictionary/record.h"
#include "dictionary/search.h"

#include <cstdint>
#include <string>

namespace vt {

// Writes every matching record as a hit line, then exactly one summary line
// with no line end after it. The file is closed when it returns.
LookupCounts look_up(Console& con, Files& files, Record& record, const char* word, int16_t wordlen);

// The summary line's text, which the screen starts with a line break and a
// blank: the number of hits, or, when there were none, the search word and
// the records examined.
std::string summary_text(const LookupCounts& counts, const char* word);

// Opens the dictionary file as text; on failure writes the error line and
// returns null.
File* open_dictionary(Console& con, Files& files);

}  // namespace vt
