/*
 * Builds the UTF-8 form of the 256 PC glyphs once, on the first call, and gives every caller the
 * same read-only table.
 */
#include "platform/glyph_bytes.h"

#include "platform/charset.h"

namespace vt {

namespace {

GlyphBytes make_utf8_glyphs()
{
    GlyphBytes glyphs = {};
    for (int c = 0; c < 256; ++c)
        glyphs.length[c] = static_cast<unsigned char>(utf8_encode(cp437_glyphs[c], glyphs.bytes[c]));
    return glyphs;
}

}  // namespace

const GlyphBytes& utf8_glyphs()
{
    static const GlyphBytes glyphs = make_utf8_glyphs();
    return glyphs;
}

}  // namespace vt
