// A word given on the command line or read from stdin, made into the word to
// look up exactly as the prompt makes one of a typed line
// (dictionary/word.h), and what is said of one that cannot be.
#pragma once

#include "dictionary/word.h"

#include <string>
#include <string_view>

namespace vt::lookup {

// Fills word from typed (UTF-8); returns an error text naming typed when it
// is empty, not UTF-8, longer than the prompt's 89 characters, or holds a
// character that cannot be typed at the prompt (a control, or one the PC
// character set has no byte for). Empty when word is good.
std::string make_search_word(std::string_view typed, Word& word);

// typed in double quotes for a message: bytes that are not UTF-8 and
// control characters as \xHH, so that the message prints as it reads.
std::string quoted(std::string_view typed);

}  // namespace vt::lookup
