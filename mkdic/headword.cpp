#include "mkdic/headword.h"

#include "platform/charset.h"

namespace vt::mkdic {

namespace {

// Lower case for ASCII, Latin-1 and Latin Extended-A, which hold every
// letter of Czech and its neighbours; other characters stay as they are.
char32_t lower_letter(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    bool pair_from_even = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool pair_from_odd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((pair_from_even && c % 2 == 0) || (pair_from_odd && c % 2 == 1))
        return c + 1;
    return c == 0x178 ? 0xFF : c;
}

bool blank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0xA0;
}

std::string collapsed_utf8(std::u32string_view text, bool lowered)
{
    std::string out;
    bool gap = false;
    for (char32_t c : text) {
        if (blank(c)) {
            gap = !out.empty();
            continue;
        }
        if (gap)
            out += ' ';
        gap = false;
        char bytes[4];
        out.append(bytes, utf8_encode(lowered ? lower_letter(c) : c, bytes));
    }
    return out;
}

}  // namespace

std::string headword_text(std::u32string_view text)
{
    return collapsed_utf8(text, false);
}

std::string headword_key(std::u32string_view text)
{
    return collapsed_utf8(text, true);
}

}  // namespace vt::mkdic
