/*
 * Halves a range of bytes, not of lines: each probe widens to the whole line around it, so no
 * table of line starts is needed.
 */
#include "dictionary/sorted_lines.h"

namespace vt {

std::optional<std::string_view> line_after_key(std::string_view lines, std::string_view key)
{
    std::size_t low = 0;
    std::size_t high = lines.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        std::size_t start = lines.rfind('\n', middle == 0 ? 0 : middle - 1);
        start = start == std::string_view::npos || start < low ? low : start + 1;
        // Only a newline at byte 0, probed with middle at 0, puts start past middle; the empty
        // first line is then taken.
        if (start > middle)
            start = low;
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos)
            end = lines.size();
        std::string_view line = lines.substr(start, end - start);
        std::string_view line_key = line.substr(0, line.find('\t'));
        if (line_key < key)
            low = end + 1;
        else if (key < line_key)
            high = start;
        else
            return line.substr(line_key.size());
    }
    return std::nullopt;
}

}  // namespace vt
