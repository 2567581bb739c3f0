// Stretches of a dictionary that no search of the tests matches, between
// two hits: for the tests that the scan goes on being heard of.
#pragma once

#include "tests/support/records.h"

#include <string>

namespace vt::test {

// A stretch of lines no search below can match: many short records, or one
// line of a megabyte that holds no record at all (NUL bytes, as in a file
// with a hole), which the scan reads in one go.
struct Stretch {
    const char* what;
    std::string bytes;
};

inline const Stretch stretches[] = {
    {"records", generated_records(55000)},
    {"one line of NULs", std::string(1 << 20, '\0') + "\n"},
};

// The words looked up, each of which finds the two hits of around().
inline const char* const stretch_words[] = {"ab", "\\house", "?b"};

// A hit, the stretch, and a hit.
inline std::string around(const Stretch& stretch)
{
    return "<ab>house\n" + stretch.bytes + "<ab>house\n";
}

// The blocks of a stretch the scan reads while no hit comes: all but the
// two it shares with the hits.
inline int blocks_within(const Stretch& stretch)
{
    return static_cast<int>(stretch.bytes.size() >> 16) - 1;
}

}  // namespace vt::test
