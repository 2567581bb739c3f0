// The source list: UTF-8, one entry a line, the Czech word or phrase, a TAB,
// the English rendering with its senses separated by "; ". Empty lines are
// passed over.
#pragma once

#include "mkdic/entry.h"
#include "mkdic/pc_text.h"

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt::mkdic {

// A fault in a source list, with the line it stands on.
class SourceError : public std::runtime_error {
public:
    SourceError(long line, const std::string& what)
        : std::runtime_error(what), line_(line) {}
    long line() const { return line_; }

private:
    long line_;
};

// Every entry of the list in its order. Throws SourceError at the first
// line that is not an entry.
std::vector<Entry> read_source_list(std::istream& in, TextCounts& counts);

// The senses of an English rendering, each tidied, empty ones dropped.
std::vector<std::string> english_senses(std::u32string_view english, TextCounts& counts);

}  // namespace vt::mkdic
