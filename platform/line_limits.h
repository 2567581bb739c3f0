// The room of the program's one text buffer: a typed line, and a dictionary
// record (dictionary/record.h), which has the same room.
#pragma once

namespace vt {

// Bytes of a line buffer, zero included.
inline constexpr int line_size = 90;
// Characters a line holds.
inline constexpr int line_max = line_size - 1;

}  // namespace vt
