// How many edits apart two words are, counted only as far as a bound: one
// letter put in, taken out or changed, or two neighbouring letters swapped,
// is one edit.
#pragma once

#include <string_view>

namespace vt::lookup {

// The edit distance of a and b when it is at most bound, else bound + 1.
// Gives up as soon as no alignment can stay within the bound, so a word far
// from the other costs a few compares, not a full table.
int bounded_edit_distance(std::string_view a, std::string_view b, int bound);

}  // namespace vt::lookup
