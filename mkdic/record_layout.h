// Entries into records whose hit lines fit the screen: senses packed in
// order, an entry too long for one record split at sense boundaries, a
// sense too long for any record broken at word boundaries into
// continuation records.
#pragma once

#include "dictionary/record.h"
#include "mkdic/entry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vt::mkdic {

// A display form with its newline holds at most this many bytes: the
// program's record buffer, less its zero byte.
inline constexpr std::size_t display_limit = record_size - 1;
// The columns a display form may take: its hit line, a blank and the display
// form, then fits an 80-column screen with the last column left free.
inline constexpr std::size_t hit_width = 78;
// A Czech part is cut to this, so that every record keeps room for English.
inline constexpr std::size_t czech_limit = 60;
// What ends a piece of a broken sense and begins the piece after it.
inline constexpr const char* continued = "...";

struct LayoutCounts {
    long split_entries = 0;  // entries that took more than one record
    long broken_senses = 0;  // senses too long for one record, continued in the next
    long cuts = 0;           // Czech parts cut at a word boundary
};

// The records of one entry, in order; at least one.
std::vector<Line> lay_out(const Entry& entry, LayoutCounts& counts);

// text cut to at most limit bytes, at a blank where there is one.
std::string cut_at_word(const std::string& text, std::size_t limit);

// text in pieces of at most room bytes, broken at blanks, each piece but the
// last ending in "..." and each but the first beginning with it. A word
// longer than a piece has room for is broken inside.
std::vector<std::string> break_at_words(const std::string& text, std::size_t room);

}  // namespace vt::mkdic
