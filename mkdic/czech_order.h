// The order of records in a dictionary file: by the first byte of the Czech
// part taken as a signed value (bytes 0x80-0xFF first), which the look-up's
// early stop relies on; within one first byte, in Czech alphabetical order,
// where "ch" is a letter of its own after "h".
#pragma once

#include "mkdic/entry.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

// The key whose byte order is the order of Czech parts.
std::string czech_sort_key(std::string_view czech);

// Sorts lines into file order; lines with equal Czech parts keep their order.
void sort_for_file(std::vector<Line>& lines);

// Puts entries whose headwords share a Czech part (byt, být) in the order
// their records take in the file: the one given by more source entries
// first, equals in the order they stand.
void order_shared_headwords(std::vector<Entry>& entries);

}  // namespace vt::mkdic
