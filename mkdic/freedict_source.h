// FreeDict's English-Czech dictionary in dictd format: an index of
// headwords with base-64 offsets and lengths, and the entries in a
// gzip-compressed (dictzip) or plain data file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

inline constexpr const char* freedict_eng_ces = "freedict-eng-ces";

// One entry as the data file gives it, UTF-8: "headword <pos>" on its first
// line, then the Czech translation, with a field label in brackets before it.
struct FreeDictEntry {
    std::string english;
    std::string pos;          // "n", "adj", "n, pl", ... or empty
    std::string field;        // "eko", "hovor", ... or empty
    std::string translation;
};

struct IndexItem {
    std::string headword;
    std::size_t offset;
    std::size_t length;
};

// The index's items, the database's own "00database..." items left out.
// Throws std::runtime_error naming the faulty line.
std::vector<IndexItem> parse_index(std::string_view index);

// One entry's text. Escaped quotes (\" and \') come out plain.
FreeDictEntry parse_entry(std::string_view text);

// Every entry of DIR/freedict-eng-ces.index and .dict.dz (or .dict), in
// index order, each once. Throws std::runtime_error when a file cannot be
// read or does not fit the format.
std::vector<FreeDictEntry> read_freedict(const std::string& dir);

}  // namespace vt::mkdic
