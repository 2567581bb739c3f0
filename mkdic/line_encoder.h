// Record lines from display forms: the decoded line "<czech>english" written
// with the abbreviation codes.
#pragma once

#include "mkdic/entry.h"

#include <string>
#include <string_view>

namespace vt::mkdic {

// The decoded line of a record, without its newline.
std::string decoded_line(const Line& line);

// The shortest record line (without its newline) that decodes to decoded.
// Throws std::invalid_argument when no line can: decoded holds a code
// character that no expansion gives, such as a ';' without its blank.
std::string encode_shortest(std::string_view decoded);

// The same by taking the longest expansion at each place, for comparison.
std::string encode_greedy(std::string_view decoded);

}  // namespace vt::mkdic
