// The lint of a dictionary file: what keeps its records from being read,
// shown or found as their writer meant.
#pragma once

#include "console/file.h"

#include <string>
#include <vector>

namespace vt::mkdic {

struct Finding {
    long line;  // counted as an editor counts them, from 1
    std::string message;
};

// Every finding in the file, read byte for byte from its start.
std::vector<Finding> check_dictionary(File& binary_file);

}  // namespace vt::mkdic
