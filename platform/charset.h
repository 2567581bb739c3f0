// The PC character set (code page 437) and Unicode: the one table of glyphs
// for output, and the one folding of accented Latin letters that the
// keyboard and the dictionary compiler share, so that a word typed with or
// without accents meets the dictionary's spelling.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// The glyph of each byte, controls included (0x01 is ☺, 0x1B ←, 0x7F ⌂).
extern const char32_t cp437_glyphs[256];

// How many bytes text starts with that are printable ASCII (0x20-0x7E):
// bytes that every glyph table shows as themselves, so that runs of them go
// out as they stand. With newline_too, newlines count among them.
std::size_t printable_ascii_prefix(std::string_view text, bool newline_too = false);

// The base letter of a Latin letter with a diacritic (á → a, Ř → R, ů → u),
// or 0 when code_point is not one.
char fold_diacritic(char32_t code_point);

// The base letter of a byte of the PC character set that is a Latin letter
// with a diacritic (0x82 é: e), as the keyboard types it; 0 for any other.
char pc_base_letter(unsigned char byte);

// The printable byte (0x20-0x7E, 0x80-0xFF) whose glyph is code_point, or -1.
int unicode_to_cp437(char32_t code_point);

// What a typed character becomes: its base letter when it is an accented
// Latin letter, else its printable byte, else -1 (no such key).
int keyboard_char(char32_t code_point);

// The number of bytes in a UTF-8 sequence that starts with lead: 1 for
// ASCII, 2-4 for a lead byte, 0 for a byte that starts none.
std::size_t utf8_length(unsigned char lead);

// Whether byte may stand at index (1-3) of a UTF-8 sequence started by lead;
// the second byte's narrower ranges keep out overlong forms, surrogates and
// code points past U+10FFFF.
bool utf8_continues(unsigned char lead, std::size_t index, unsigned char byte);

// Takes the first character off well-formed UTF-8 text into code_point;
// false, taking nothing, when text does not start with one (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate).
bool utf8_decode(std::string_view& text, char32_t& code_point);

// A C0 or C1 control, or DEL: what no key types and no text may show raw.
bool is_control(char32_t code_point);

// Whether text is well-formed UTF-8 with no control character: what may go
// out as it stands.
bool printable_utf8(std::string_view text);

// Writes code_point as UTF-8 into out (room for 4 bytes); returns the count.
std::size_t utf8_encode(char32_t code_point, char* out);

// The small letter of a capital Latin letter, accented ones too (Ř → ř,
// Ů → ů), else code_point itself: how two spellings are compared whatever
// their case.
char32_t lower_letter(char32_t code_point);

// Well-formed UTF-8 text with each letter lowered; bytes that are not
// UTF-8 stay as they are.
std::string lower_utf8(std::string_view text);

}  // namespace vt
