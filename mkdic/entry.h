// What the compiler works on, all text already in the PC character set.
#pragma once

#include <string>
#include <vector>

namespace vt::mkdic {

// One dictionary entry: a Czech word or phrase and its English senses.
struct Entry {
    std::string czech;
    std::vector<std::string> senses;
};

// One record: its display form is czech + ": " + english + "\n".
struct Line {
    std::string czech;
    std::string english;
};

}  // namespace vt::mkdic
