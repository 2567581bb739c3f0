#include "mkdic/utf8.h"

#include "platform/charset.h"

namespace vt::mkdic {

std::optional<std::u32string> decode_utf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t code_point = 0;
        if (!utf8_decode(text, code_point))
            return std::nullopt;
        out += code_point;
    }
    return out;
}

}  // namespace vt::mkdic
