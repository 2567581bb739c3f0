#include "platform/charset.h"

#include "platform/simd.h"

#include <bit>

#if VT_SSE2
#include <emmintrin.h>
#endif

namespace vt {

namespace {

bool passes_as_it_stands(char c, bool newline_too)
{
    return (c >= 0x20 && c < 0x7F) || (newline_too && c == '\n');
}

#if VT_SSE2
// The bits of the sixteen bytes at p that do not pass as they stand.
unsigned other_bytes(const char* p, bool newline_too)
{
    // 0x20-0x7E moved to the bottom of the signed range, below -0x21.
    const __m128i offset = _mm_set1_epi8(static_cast<char>(0x80 - 0x20));
    const __m128i bound = _mm_set1_epi8(static_cast<char>(0x7F + 0x80 - 0x20 - 0x100));
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i passes = _mm_cmplt_epi8(_mm_add_epi8(v, offset), bound);
    if (newline_too)
        passes = _mm_or_si128(passes, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    return static_cast<unsigned>(~_mm_movemask_epi8(passes)) & 0xFFFFu;
}

// The bits of the bytes of v from first to last.
template <unsigned char first, unsigned char last>
unsigned bytes_in(__m128i v)
{
    return static_cast<unsigned>(_mm_movemask_epi8(bytes_in_range<first, last>(v)));
}

// Whether the sixteen bytes at p are printable ASCII and whole two-byte
// characters but U+0080-U+009F: a lead C2-DF just before each continuation
// and none last, so that they end where a character ends.
bool printable_two_byte_chunk(const char* p)
{
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    unsigned ascii = bytes_in<0x20, 0x7E>(v);
    unsigned lead = bytes_in<0xC2, 0xDF>(v);
    unsigned continuation = bytes_in<0x80, 0xBF>(v);
    unsigned c1_lead = bytes_in<0xC2, 0xC2>(v);
    unsigned c1_continuation = bytes_in<0x80, 0x9F>(v);
    return (ascii | lead | continuation) == 0xFFFFu && (lead << 1) == continuation &&
           ((c1_lead << 1) & c1_continuation) == 0;
}
#endif

}  // namespace

std::size_t printable_ascii_prefix(std::string_view text, bool newline_too)
{
    std::size_t at = 0;
#if VT_SSE2
    if (text.size() >= 16) {
        for (; text.size() - at >= 16; at += 16) {
            unsigned other = other_bytes(text.data() + at, newline_too);
            if (other != 0)
                return at + static_cast<std::size_t>(std::countr_zero(other));
        }
        if (at == text.size())
            return at;
        // The last few bytes, as the end of the sixteen that end the text.
        const std::size_t last = text.size() - 16;
        unsigned other = other_bytes(text.data() + last, newline_too) >> (at - last);
        return other != 0 ? at + static_cast<std::size_t>(std::countr_zero(other)) : text.size();
    }
#endif
    while (at < text.size() && passes_as_it_stands(text[at], newline_too))
        ++at;
    return at;
}

const char32_t cp437_glyphs[256] = {
    // 0x00-0x1F: the PC's glyphs for the control bytes; 0x00 shows blank.
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20-0x7F: ASCII, and ⌂ for DEL.
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x2302,
    // 0x80-0xFF
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

namespace {

// Base letters of U+00C0-U+017F; '.' where the character is no accented
// Latin letter (ligatures, signs, letters without a base).
constexpr char latin_bases[] =
    "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY.."   // U+00C0
    "aaaaaa.ceeeeiiiidnooooo.ouuuuy.y"   // U+00E0
    "AaAaAaCcCcCcCcDd"                   // U+0100
    "DdEeEeEeEeEeGgGg"                   // U+0110
    "GgGgHhHhIiIiIiIi"                   // U+0120
    "Ii..JjKk.LlLlLlL"                   // U+0130
    "lLlNnNnNn...OoOo"                   // U+0140
    "Oo..RrRrRrSsSsSs"                   // U+0150
    "SsTtTtTtUuUuUuUu"                   // U+0160
    "UuUuWwYyYZzZzZz.";                  // U+0170

static_assert(sizeof latin_bases - 1 == 0x180 - 0xC0);

}  // namespace

char fold_diacritic(char32_t code_point)
{
    if (code_point < 0xC0 || code_point >= 0x180)
        return 0;
    char base = latin_bases[code_point - 0xC0];
    return base == '.' ? 0 : base;
}

char pc_base_letter(unsigned char byte)
{
    return byte >= 0x80 ? fold_diacritic(cp437_glyphs[byte]) : 0;
}

int unicode_to_cp437(char32_t code_point)
{
    if (code_point >= 0x20 && code_point < 0x7F)
        return static_cast<int>(code_point);
    for (int byte = 0x80; byte < 0x100; ++byte)
        if (cp437_glyphs[byte] == code_point)
            return byte;
    return -1;
}

int keyboard_char(char32_t code_point)
{
    if (char base = fold_diacritic(code_point))
        return static_cast<unsigned char>(base);
    return unicode_to_cp437(code_point);
}

std::size_t utf8_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool utf8_continues(unsigned char lead, std::size_t index, unsigned char byte)
{
    unsigned low = 0x80, high = 0xBF;
    if (index == 1) {
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    return byte >= low && byte <= high;
}

bool utf8_decode(std::string_view& text, char32_t& code_point)
{
    if (text.empty())
        return false;
    auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = utf8_length(lead);
    if (length == 0 || text.size() < length)
        return false;
    char32_t value = lead & (0x7Fu >> (length == 1 ? 0 : length));
    for (std::size_t i = 1; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!utf8_continues(lead, i, c))
            return false;
        value = value << 6 | (c & 0x3Fu);
    }
    code_point = value;
    text.remove_prefix(length);
    return true;
}

bool is_control(char32_t code_point)
{
    return code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
}

bool printable_utf8(std::string_view text)
{
    // Runs of printable ASCII, most of any Czech text, are passed over
    // sixteen bytes at a time.
    for (;;) {
        text.remove_prefix(printable_ascii_prefix(text));
#if VT_SSE2
        while (text.size() >= 16 && printable_two_byte_chunk(text.data()))
            text.remove_prefix(16);
#endif
        if (text.empty())
            return true;
        // Czech letters take two bytes, checked here without a decode: a
        // lead C2-DF and a continuation, but not U+0080-U+009F.
        auto lead = static_cast<unsigned char>(text[0]);
        if (lead >= 0xC2 && lead <= 0xDF && text.size() >= 2) {
            auto next = static_cast<unsigned char>(text[1]);
            if (next >= 0x80 && next <= 0xBF && (lead != 0xC2 || next >= 0xA0)) {
                text.remove_prefix(2);
                continue;
            }
        }
        char32_t c;
        if (!utf8_decode(text, c) || is_control(c))
            return false;
    }
}

std::size_t utf8_encode(char32_t code_point, char* out)
{
    auto byte = [](char32_t value) { return static_cast<char>(value); };
    if (code_point < 0x80) {
        out[0] = byte(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        out[0] = byte(0xC0 | (code_point >> 6));
        out[1] = byte(0x80 | (code_point & 0x3F));
        return 2;
    }
    if (code_point < 0x10000) {
        out[0] = byte(0xE0 | (code_point >> 12));
        out[1] = byte(0x80 | ((code_point >> 6) & 0x3F));
        out[2] = byte(0x80 | (code_point & 0x3F));
        return 3;
    }
    out[0] = byte(0xF0 | (code_point >> 18));
    out[1] = byte(0x80 | ((code_point >> 12) & 0x3F));
    out[2] = byte(0x80 | ((code_point >> 6) & 0x3F));
    out[3] = byte(0x80 | (code_point & 0x3F));
    return 4;
}

char32_t lower_letter(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    // Latin Extended-A pairs each capital with the small letter after it;
    // the pairs start on an even code point but in 0x139-0x148 and 0x179-0x17E.
    bool odd_pairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    bool even_pairs = c >= 0x100 && c <= 0x177 && !odd_pairs && c != 0x130 && c != 0x138;
    if ((even_pairs && c % 2 == 0) || (odd_pairs && c % 2 == 1))
        return c + 1;
    return c;
}

std::string lower_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t c;
        std::string_view rest = text;
        if (!utf8_decode(rest, c)) {
            out += text[0];
            text.remove_prefix(1);
            continue;
        }
        char utf8[4];
        out.append(utf8, utf8_encode(lower_letter(c), utf8));
        text = rest;
    }
    return out;
}

}  // namespace vt
