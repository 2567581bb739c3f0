// A record's place: the records of a dictionary file are counted from 0 in
// file order, and a line is a record when it ends in a newline and holds a
// byte other than NUL before it (next_record passes over the others). The
// search, the headword scan and the compiler's forms file all count so.
#pragma once

#include <string_view>
#include <vector>

namespace vt {

// line is a whole line with its newline left out.
constexpr bool is_record_line(std::string_view line)
{
    return line.find_first_not_of('\0') != std::string_view::npos;
}

// The byte offset of each record's line in a whole dictionary file's bytes,
// indexed by place.
std::vector<long long> record_offsets(std::string_view bytes);

}  // namespace vt
