// The Czech headword as written, in UTF-8 with its accents and case: what a
// record's folded Czech part stands for. Spellings that differ only by case
// are one headword; spellings that differ by accents are not (být, byt).
#pragma once

#include <string>
#include <string_view>

namespace vt::mkdic {

// text in UTF-8, blanks at either end dropped and runs of blanks made one.
std::string headword_text(std::u32string_view text);

// What headwords that are one share: headword_text with its letters lowered.
std::string headword_key(std::u32string_view text);

}  // namespace vt::mkdic
