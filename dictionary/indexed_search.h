// The Czech search through the index beside the dictionary: for a word with
// fixed first letters only the records whose Czech part starts with them are
// read, and the search gives what the scan of the whole file would give,
// the same hits at the same places and the same count of records read.
#pragma once

#include "dictionary/czech_index.h"
#include "dictionary/search.h"

#include <optional>
#include <string_view>

namespace vt {

// The letters before the word's first ? or *, when the index can serve the
// word: a Czech word that starts with a letter, none of whose fixed letters
// is a colon (a key ends before the colon).
std::optional<std::string_view> indexed_prefix(const char* word, int16_t wordlen);

// The search of file, opened and not yet read, through its index; nothing,
// with nothing read, when the index cannot serve the word.
std::optional<SearchOutcome> search_index(File& file, const CzechIndex& index, Record& record, const char* word,
                                          int16_t wordlen, HitSink& hits);

// search_file through the index where it serves the word; index may be null.
SearchOutcome search_file(File& file, const CzechIndex* index, Record& record, const char* word, int16_t wordlen,
                          HitSink& hits, Scan scan = Scan::fast);

}  // namespace vt
