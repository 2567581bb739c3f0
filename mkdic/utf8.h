// UTF-8 text of a source list into code points, and code points back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt::mkdic {

// The code points of text, or nothing when it is not well-formed UTF-8
// (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
std::optional<std::u32string> decode_utf8(std::string_view text);

// The UTF-8 of text's code points.
std::string encode_utf8(std::u32string_view text);

}  // namespace vt::mkdic
