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

}  // namespace vt::mkdic
