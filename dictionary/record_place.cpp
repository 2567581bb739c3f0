/*
 * Walks the bytes from newline to newline and keeps the start of each record line; bytes after the
 * last newline are dropped, so empty input gives no offsets.
 */
#include "dictionary/record_place.h"

namespace vt {

std::vector<long long> record_offsets(std::string_view bytes)
{
    std::vector<long long> offsets;
    for (std::size_t start = 0;;) {
        std::size_t newline = bytes.find('\n', start);
        if (newline == std::string_view::npos)
            return offsets;
        if (is_record_line(bytes.substr(start, newline - start)))
            offsets.push_back(static_cast<long long>(start));
        start = newline + 1;
    }
}

}  // namespace vt
