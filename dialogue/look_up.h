// The interactive look-up: one word's look-up, written to the console as hit
// lines and exactly one summary line, then the groups of the headwords the
// word is a form of.
#pragma once

#include "console/console.h"
#include "platform/file.h"
#include "dictionary/record.h"
#include "dictionary/search.h"
#include "dictionary/side_files.h"

#include <cstdint>

namespace vt {

// Writes every matching record as a hit line, then exactly one summary line
// with no line end after it. With side's forms file, a Czech word without ?
// and * is followed, for each headword it is a form of, by a line " psa is a
// form of pes", that headword's hit lines and their own summary line, each
// group after a blank line. The file is closed when it returns. The counts
// are the word's own.
LookupCounts look_up(Console& con, Files& files, Record& record, const char* word, int16_t wordlen,
                     Scan scan = Scan::fast, SideFiles* side = nullptr);

}  // namespace vt
