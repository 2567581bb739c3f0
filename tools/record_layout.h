// Entries into records that fit the record buffer: senses packed in order,
// an entry too long for one record split at sense boundaries, a sense too
// long for any record cut at a word boundary.
#pragma once

#include "tools/entry.h"

#include <cstddef>
#include <vector>

namespace vt::mkdic {

// A display form with its newline holds at most this many bytes.
inline constexpr std::size_t display_limit = 89;
// A Czech part is cut to this, so that every record keeps room for English.
inline constexpr std::size_t czech_limit = 60;

struct LayoutCounts {
    long split_entries = 0;  // entries that took more than one record
    long cuts = 0;           // senses or Czech parts cut at a word boundary
};

// The records of one entry, in order; at least one.
std::vector<Line> lay_out(const Entry& entry, LayoutCounts& counts);

// text cut to at most limit bytes, at a blank where there is one.
std::string cut_at_word(const std::string& text, std::size_t limit);

}  // namespace vt::mkdic
