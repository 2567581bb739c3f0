// The interactive look-up: one search of the dictionary file, written to the
// console as hit lines and exactly one summary line.
#pragma once

#include "console/console.h"
#include "console/file.h"
#include "dictionary/record.h"
#include "dictionary/search.h"
#include "dictionary/side_files.h"

#include <cstdint>

namespace vt {

// Writes every matching record as a hit line, then exactly one summary line
// with no line end after it. The file is closed when it returns.
LookupCounts look_up(Console& con, Files& files, Record& record, const char* word, int16_t wordlen,
                     Scan scan = Scan::fast);

// For a Czech word without ? and *: for each headword the forms file says
// word is a form of, a line " psa is a form of pes", that headword's hit
// lines and their own summary line, each group after a blank line; none for
// a headword none of whose records are its own. Nothing for any other word,
// or one that is no form.
void look_up_forms(Console& con, Files& files, Record& record, const SideFiles& side, const char* word,
                   int16_t wordlen);

}  // namespace vt
