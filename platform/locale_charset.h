// A locale's character set other than UTF-8: what the keyboard's bytes mean
// in it, and the bytes that show each glyph of the PC character set, or a
// plain substitute where the set has no such glyph. The C library's iconv
// does the converting, so every set it knows works alike.
#pragma once

#include "platform/glyph_bytes.h"

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// The locale's character set as nl_langinfo(CODESET) names it, from the
// environment's LC_ALL, LC_CTYPE or LANG; "" when the locale cannot be set.
// The program's own locale stays "C".
std::string locale_codeset();

// Whether the console keeps to UTF-8 for codeset: UTF-8 itself, and the C
// locale's ASCII and "", which tell nothing of the terminal's own set.
bool keeps_utf8(std::string_view codeset);

class LocaleCharset {
public:
    // A set that iconv does not know leaves the charset not usable().
    explicit LocaleCharset(const char* codeset);
    ~LocaleCharset();
    LocaleCharset(const LocaleCharset&) = delete;
    LocaleCharset& operator=(const LocaleCharset&) = delete;

    bool usable() const { return usable_; }
    const GlyphBytes& glyphs() const { return glyphs_; }

    enum class Decoded {
        character,    // the bytes are one character, in code_point
        incomplete,   // they begin one: more bytes may make it
        invalid,      // they begin none
    };
    Decoded decode(const unsigned char* bytes, std::size_t count, char32_t& code_point) const;

private:
    void fill_glyphs(const char* codeset);

    iconv_t from_;             // the locale's set to UTF-32BE
    bool usable_ = false;
    GlyphBytes glyphs_ = {};
};

}  // namespace vt
