/*
 * Gathers written text in one string, trims its front when it grows too long, and finds the last
 * lines by searching backwards.
 */
#include "console/screen_record.h"

#include <algorithm>

namespace vt {

void ScreenRecord::append(std::string_view bytes)
{
    for (std::size_t bell; (bell = bytes.find('\a')) != std::string_view::npos;) {
        text_.append(bytes.substr(0, bell));
        bytes.remove_prefix(bell + 1);
    }
    text_.append(bytes);
    if (text_.size() <= 2 * kept)
        return;
    // Whole lines go, so that what is kept starts at the left of a row.
    std::size_t cut = text_.find('\n', text_.size() - kept);
    text_.erase(0, cut == std::string::npos ? text_.size() - kept : cut + 1);
}

std::string_view ScreenRecord::last_lines(int rows) const
{
    std::string_view text = text_;
    std::size_t start = text.size();
    for (int line = 0; line < std::max(rows, 1); ++line) {
        // Searching from start - 1 passes the newline already found. For "a\nb\nc" and 2 rows,
        // start goes 5, 3, 1 and "b\nc" is returned.
        std::size_t newline = text.rfind('\n', start == 0 ? 0 : start - 1);
        if (start == 0 || newline == std::string_view::npos)
            return text;
        start = newline;
    }
    return text.substr(start + 1);
}

}  // namespace vt
