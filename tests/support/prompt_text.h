// The prompt's two rows as the screen shows them, for the tests that wait
// for it or read it.
#pragma once

#include <string_view>

namespace vt::test {

inline constexpr std::string_view prompt_first_row =
    " Enter a Czech word or phrase, an English word preceded by a \\,";
inline constexpr std::string_view prompt_second_row =
    " H (help), [F3] (recall last word), or X (exit): ";

}  // namespace vt::test
