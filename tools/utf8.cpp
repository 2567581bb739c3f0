/*
 * Decodes UTF-8 strictly: the lead byte gives the length, later bytes add six bits each, and one
 * bad sequence rejects the whole text. Empty text gives an empty string.
 */
#include "tools/utf8.h"

namespace vt::mkdic {

namespace {

// The number of bytes a sequence starting with lead holds, 0 if lead cannot
// start one.
int sequence_length(unsigned char lead)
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

constexpr char32_t smallest_of_length[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::optional<std::u32string> decode_utf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = sequence_length(lead);
        // Checked before the later bytes are read, so a sequence cut off at the end fails here.
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        // For length 2 the mask is 0x1F: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        // E0 80 80 gets this far but gives 0, below 0x800, so it is refused as overlong.
        if (cp < smallest_of_length[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        out += cp;
        i += length;
    }
    return out;
}

}  // namespace vt::mkdic
