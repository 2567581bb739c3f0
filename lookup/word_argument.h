// A word given on the command line or read from stdin, made into a search
// word exactly as the prompt makes one of a typed line: each character as the
// keyboard gives it (accented Latin letters folded to their base letter,
// others to their byte of the PC character set), then lowered.
#pragma once

#include "platform/line_limits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vt::lookup {

struct SearchWord {
    char text[line_size] = {};
    int16_t length = 0;
};

// Fills word from typed (UTF-8); returns an error text naming typed when it
// is empty, not UTF-8, longer than the prompt's 89 characters, or holds a
// character that cannot be typed at the prompt (a control, or one the PC
// character set has no byte for). Empty when word is good.
std::string make_search_word(std::string_view typed, SearchWord& word);

// typed in double quotes for a message: bytes that are not UTF-8 and
// control characters as \xHH, so that the message prints as it reads.
std::string quoted(std::string_view typed);

}  // namespace vt::lookup
