// One search of the dictionary file: a Czech pattern laid over the start of
// each record (with ? and *, stopping early once the records' first bytes
// pass the word's), or, after a backslash, English text found anywhere.
#pragma once

#include "console/console.h"
#include "console/file.h"
#include "dictionary/record.h"

#include <cstdint>

namespace vt {

// Counts of one search. Wider than 16 bits so that a dictionary of more than
// 32,767 records is still counted right.
struct LookupCounts {
    int32_t hits = 0;
    int32_t totrecs = 0;
};

// Writes every matching record as a hit line, then exactly one summary line
// with no line end after it. The file is closed when it returns.
LookupCounts look_up(Console& con, Files& files, Record& record, const char* word, int16_t wordlen);

enum class CzechResult { match, no_match, stop };

// The Czech search of one record in display form.
CzechResult czech_search(const char* word, const char* record);

// The English search of one record: text (of length, possibly zero) occurs
// anywhere in the record.
bool english_search(const char* text, std::size_t length, const char* record);

}  // namespace vt
