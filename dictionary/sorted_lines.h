// A binary search of text made of lines in the order of their bytes, each
// starting with its key and a TAB (or the line's end): what the forms
// tables beside a dictionary are.
#pragma once

#include <optional>
#include <string_view>

namespace vt {

// What follows the key on the line whose key is key: empty, or a TAB and
// the rest. Nothing when no line has that key.
std::optional<std::string_view> line_after_key(std::string_view lines, std::string_view key);

}  // namespace vt
