// The forms file beside a dictionary (side_file_format.h, forms_samples.h),
// read by position: the headwords a folded word is a form of.
#pragma once

#include "dictionary/forms_samples.h"
#include "dictionary/read_at.h"
#include "dictionary/side_file_format.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// What the forms file's search reads first: whether a samples line stands
// before the lines, and the samples.
struct FormsLayout {
    bool readable = false;
    bool sampled = false;   // and the table is read whole
    std::string table;
};

// The forms file, read by position: a file cut short under it leaves forms
// unfound, never a signal.
class FormsFile {
public:
    FormsFile(ReadAt file, std::size_t body_start);

    // Whether the file changed in place since it was opened.
    bool changed() const { return file_.changed(); }

    // Every headword folded is a form of, in the file's order: none when it
    // is no form, or the lines the search meets are longer than any the
    // compiler writes. The first call reads the table of samples; each then
    // reads the one block of lines the table leads to, or, when the table is
    // not one the compiler writes or the block is too long, searches as
    // searched_forms_of does.
    std::vector<FormEntry> forms_of(std::string_view folded) const;

    // Asks the system for the block of lines forms_of(folded) will read, so
    // that from a cold cache it comes from the disk while other files are
    // read.
    void will_need(std::string_view folded) const;

    // The same found by a binary search of the file's lines, each probe
    // reading a bounded window: what forms_of must give.
    std::vector<FormEntry> searched_forms_of(std::string_view folded) const;

private:
    const FormsLayout& layout() const;
    // The search from the start of the block on, while the lines are in
    // order there; nothing when what it reads does not prove the answer (the
    // block starts within a line or after folded, a line is longer than the
    // limit or past the bytes read).
    std::optional<std::vector<FormEntry>> forms_in_block(FormsBlock block, std::string_view folded) const;

    // The line that starts at body offset start, with its newline, read up
    // to the line limit; empty at the end of the body.
    std::string_view line_at(std::size_t start) const;
    // The first line start at or after at: the body's size when none.
    std::optional<std::size_t> line_start_from(std::size_t at) const;
    // Both: the first line start at or after at, and in line that line.
    std::optional<std::size_t> line_from(std::size_t at, std::string_view& line) const;
    // The search among the lines that start in [low, high), read at once;
    // nothing, with where it stopped in stopped, at a line too long for it.
    std::optional<std::vector<FormEntry>> forms_among(std::size_t low, std::size_t high, std::string_view folded,
                                                           std::size_t& stopped) const;

    ReadAt file_;
    std::size_t header_end_;
    mutable std::optional<FormsLayout> layout_;
    mutable std::size_t body_start_ = 0;
    mutable std::size_t body_size_ = 0;
    mutable std::string window_;
};

}  // namespace vt
