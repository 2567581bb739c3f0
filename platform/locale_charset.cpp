/*
 * Translates between a locale's character set and Unicode through iconv. One descriptor, kept for
 * the object's life, decodes the keyboard's bytes; a second, open only while the object is
 * constructed, fills the table of output bytes. A glyph that does not convert gets a one-byte
 * substitute, so a usable charset has no empty entry. decode() needs usable() to be true, since
 * the descriptor is invalid otherwise.
 */
#include "platform/locale_charset.h"

#include "platform/charset.h"

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vt {

namespace {

// What iconv_open returns on failure. A cast from integer to pointer is no constant expression,
// hence const and not constexpr.
const iconv_t no_conversion = reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));

// What stands for a glyph that the set cannot show: the base letter of an
// accented letter, box lines drawn with +, - and |, and ? for the rest.
char substitute(char32_t glyph)
{
    if (char base = fold_diacritic(glyph))
        return base;
    switch (glyph) {
    case 0x2500: case 0x2550:   // ─ ═
        return '-';
    case 0x2502: case 0x2551:   // │ ║
        return '|';
    default:
        // The box-drawing block is 0x2500 to 0x257F: the corner 0x250C becomes +, the shade 0x2591
        // becomes ?.
        return glyph >= 0x2500 && glyph < 0x2580 ? '+' : '?';
    }
}

// Converts one glyph into out (room for 4 bytes); 0 when the set has no
// such glyph, or only bytes that would act on a terminal as controls.
std::size_t convert_glyph(iconv_t to, char32_t glyph, char* out)
{
    // Written out big-endian to match UTF-32BE on any processor: 0x2550 gives 00 00 25 50.
    unsigned char in[4] = {static_cast<unsigned char>(glyph >> 24), static_cast<unsigned char>(glyph >> 16),
                           static_cast<unsigned char>(glyph >> 8), static_cast<unsigned char>(glyph)};
    char* in_at = reinterpret_cast<char*>(in);
    std::size_t in_left = sizeof in;
    char* out_at = out;
    std::size_t out_left = 4;
    iconv(to, nullptr, nullptr, nullptr, nullptr);
    // The second call adds what returns a stateful set to its initial state, so that each glyph's
    // bytes stand alone.
    if (iconv(to, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
        iconv(to, nullptr, nullptr, &out_at, &out_left) == static_cast<std::size_t>(-1))
        return 0;
    auto length = static_cast<std::size_t>(out_at - out);
    for (std::size_t i = 0; i < length; ++i) {
        auto byte = static_cast<unsigned char>(out[i]);
        if (byte < 0x20 || byte == 0x7F)
            return 0;
    }
    return length;
}

}  // namespace

std::string locale_codeset()
{
    std::string codeset;
    if (setlocale(LC_CTYPE, "") != nullptr)
        codeset = nl_langinfo(CODESET);
    // The name is copied by now: this call may overwrite the string that nl_langinfo returned.
    setlocale(LC_CTYPE, "C");
    return codeset;
}

bool keeps_utf8(std::string_view codeset)
{
    return codeset.empty() || codeset == "UTF-8" || codeset == "utf8" || codeset == "ANSI_X3.4-1968";
}

LocaleCharset::LocaleCharset(const char* codeset) : from_(iconv_open("UTF-32BE", codeset))
{
    usable_ = from_ != no_conversion;
    if (usable_)
        fill_glyphs(codeset);
}

LocaleCharset::~LocaleCharset()
{
    if (usable_)
        iconv_close(from_);
}

void LocaleCharset::fill_glyphs(const char* codeset)
{
    iconv_t to = iconv_open(codeset, "UTF-32BE");
    for (int c = 0; c < 256; ++c) {
        std::size_t length = to == no_conversion ? 0 : convert_glyph(to, cp437_glyphs[c], glyphs_.bytes[c]);
        // Holds for every glyph when the reverse conversion cannot be opened; the keyboard's bytes
        // still decode then.
        if (length == 0) {
            glyphs_.bytes[c][0] = substitute(cp437_glyphs[c]);
            length = 1;
        }
        glyphs_.length[c] = static_cast<unsigned char>(length);
    }
    if (to != no_conversion)
        iconv_close(to);
}

LocaleCharset::Decoded LocaleCharset::decode(const unsigned char* bytes, std::size_t count,
                                             char32_t& code_point) const
{
    unsigned char in[4];
    std::memcpy(in, bytes, count < sizeof in ? count : sizeof in);
    char* in_at = reinterpret_cast<char*>(in);
    std::size_t in_left = count < sizeof in ? count : sizeof in;
    unsigned char out[4];
    char* out_at = reinterpret_cast<char*>(out);
    std::size_t out_left = sizeof out;
    iconv(from_, nullptr, nullptr, nullptr, nullptr);
    // EINVAL means that the input ends inside a character, as 0xA8 alone does in GB18030. The room
    // in out is for one character, so bytes that hold two fail as well.
    if (iconv(from_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1))
        return errno == EINVAL ? Decoded::incomplete : Decoded::invalid;
    if (out_left != 0 || in_left != 0)
        return Decoded::incomplete;   // a shift sequence, no character yet
    code_point = static_cast<char32_t>(out[0]) << 24 | static_cast<char32_t>(out[1]) << 16 |
                 static_cast<char32_t>(out[2]) << 8 | out[3];
    return Decoded::character;
}

}  // namespace vt
