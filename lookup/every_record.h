// verbatrove-lookup's listing of every record (`*`), the dictionary taken a
// block at a time (dictionary/plain_lines.h) and its hit lines written
// straight into the output. Each line comes out as the look-up of the word
// writes it: a line PlainLines leaves, and a record with spelled pieces in
// its English part, take that look-up's own way, next_record and
// append_hit_line.
#pragma once

#include "dictionary/record.h"
#include "dictionary/search.h"
#include "dictionary/side_files.h"
#include "dictionary/word.h"
#include "dictionary/word_look_up.h"
#include "lookup/output.h"

namespace vt::lookup {

// Whether word matches every record: a Czech pattern that starts with '*'.
bool matches_every_record(const Word& word);

struct Listing {
    SearchOutcome search;   // every record read is a hit
    bool write_ok = true;
    int write_errno = 0;    // of the write that failed
};

// Every record of dictionary, read from its start, as hit lines appended to
// out, which is flushed whenever it holds a block, as hit by hit. A failed
// write ends the listing. side must be the one dictionary was opened with.
Listing list_every_record(OpenDictionary& dictionary, Record& record, const SideFiles& side, Output& out);

}  // namespace vt::lookup
