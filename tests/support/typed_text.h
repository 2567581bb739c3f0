// Typed text for the tests of a line that wraps after the prompt: a line of
// 40 characters and the first characters of UTF-8 text.
#pragma once

#include <string_view>

namespace vt::test {

// 40 characters, typed as UTF-8; the accented letters arrive as their base
// letters.
inline constexpr std::string_view typed_word = "přílišný žluťoučký kůň úpěl ďábelské ódy";
inline constexpr std::string_view shown_word = "prilisny zlutoucky kun upel dabelske ody";

// The first count characters of UTF-8 text.
inline std::string_view first_characters(std::string_view utf8, int count)
{
    std::size_t end = 0;
    for (int started = 0; end < utf8.size(); ++end) {
        bool starts = (static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80;
        if (starts && started++ == count)
            break;
    }
    return utf8.substr(0, end);
}

}  // namespace vt::test
