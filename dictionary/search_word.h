// The search word as the prompt makes it of a typed line, shared by every
// front end so that a word looks up the same whichever way it comes in.
#pragma once

#include "platform/line_limits.h"

#include <cstdint>

namespace vt {

// Lowers the line in place: letters A to Z become a to z, every other byte
// stays as typed. Returns its length, the search word's wordlen.
int16_t lower_line(char (&word)[line_size]);

// Each byte of the PC character set as a search word holds it: lowered, and
// an accented letter as its base letter, as the keyboard folds one. For
// comparing a headword's bytes with a typed word.
struct SearchBytes {
    char of[256];
};
const SearchBytes& search_bytes();

}  // namespace vt
