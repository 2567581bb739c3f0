// Counting the records of raw lines that need no decoding: a record is a
// line with at least one byte before its newline other than a NUL, as
// next_record reads it.
#pragma once

#include <cstddef>

namespace vt {

// The records among the whole lines in [begin, end): begin is a line's
// start, end is just past a newline (or equal to begin).
std::size_t count_records(const unsigned char* begin, const unsigned char* end);

}  // namespace vt
