// The bytes that show each glyph of the PC character set on an output: the
// glyph table in UTF-8 here, a locale's own set in locale_charset.h.
#pragma once

namespace vt {

// The bytes that show each byte of the PC character set.
struct GlyphBytes {
    char bytes[256][4];
    unsigned char length[256];
};

// The glyphs in UTF-8, as a terminal in a UTF-8 locale shows them.
const GlyphBytes& utf8_glyphs();

}  // namespace vt
