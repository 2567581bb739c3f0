/*
 * Converts whole strings between UTF-8 and code points, one character at a time, with the
 * platform's utf8_decode and utf8_encode.
 */
#include "mkdic/utf8.h"

#include "platform/charset.h"

namespace vt::mkdic {

std::optional<std::u32string> decode_utf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t code_point = 0;
        // utf8_decode also takes the character off text, which is what ends the loop.
        if (!utf8_decode(text, code_point))
            return std::nullopt;
        out += code_point;
    }
    return out;
}

std::string encode_utf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        char bytes[4];
        out.append(bytes, utf8_encode(c, bytes));
    }
    return out;
}

}  // namespace vt::mkdic
