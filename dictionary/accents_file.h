// The accents file beside a dictionary (side_file_format.h): each record's Czech
// part as it is spelled.
#pragma once

#include "dictionary/read_at.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The accents file, read a group of 256 records at a time (their offsets
// and their text, in two reads) when one of them is first asked for, and
// each group checked then for printable UTF-8 once, not at every hit.
class AccentsFile {
public:
    AccentsFile(ReadAt file, std::size_t body_start);

    // Whether the file changed in place since it was opened.
    bool changed() const { return file_.changed(); }

    // The Czech part of the record at place (counted from 0 in file order)
    // as spelled, always printable UTF-8; empty when the record shows it as
    // it is, or the file does not know that record or holds no such text
    // for it.
    std::string_view spelled(std::int32_t place) const;

    // Asks the system to start reading the offsets of place's group, so
    // that from a cold cache they come with the record's own page.
    void will_need(std::int32_t place) const;

private:
    struct Group {
        bool read = false;
        bool printable = false;   // all its text; else each record is checked alone
        std::string offsets;      // one more than its records, as the file holds them
        std::string text;
    };
    const Group& group(std::uint32_t number) const;
    void read_group(std::uint32_t number) const;
    void read_ahead(std::uint32_t number) const;
    std::size_t text_start() const;

    ReadAt file_;
    std::size_t body_start_;
    std::uint32_t records_ = 0;
    mutable std::vector<Group> groups_;
};

}  // namespace vt
