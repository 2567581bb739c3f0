// Text into the bytes of a display form. Accented Latin letters lose their
// accents, in Czech and in English alike, as the keyboard folds typed
// accents the same way; other characters keep what code page 437 has.
// Characters that the record format cannot show as themselves get
// one fixed substitute each.
#pragma once

#include <string>
#include <string_view>

namespace vt::mkdic {

struct TextCounts {
    long unmappable = 0;  // characters written as '?'
};

// The Czech part of a record: letters lowered and without diacritics,
// holding none of the format's code characters, no ':' and no '>'.
std::string czech_part(std::u32string_view text, TextCounts& counts);

// Czech words in an English part, such as a usage note: folded as English
// is, case kept.
std::string czech_note(std::u32string_view text, TextCounts& counts);

// English text for an English part.
std::string english_part(std::u32string_view text, TextCounts& counts);

// An English part as the record shows it, and beside it the same text with
// each accented letter as spelled, in UTF-8: each character of spelled
// stands for the byte at its place in folded (část for cast).
struct SpelledPart {
    std::string folded;
    std::string spelled;
};
SpelledPart spelled_english_part(std::u32string_view text);

// A character that a display form never shows as itself, and what it shows
// instead. ',' and ';' both become "; ", taking up one blank after them.
struct Substitute {
    char from;
    const char* to;
    bool czech_only;  // the English part may hold it as itself
};
extern const Substitute substitutes[14];

// Upper- and lower-case letters of code page 437.
bool is_upper_pc(unsigned char byte);
char lower_pc(char byte);

}  // namespace vt::mkdic
