// The lint of a dictionary file: faults, which keep its records from being
// read or found as their writer meant, and warnings, which the format
// allows but a reader meets: a hit line that wraps, a sense given twice, a
// letter that no typed word finds.
#pragma once

#include "platform/file.h"

#include <string>
#include <vector>

namespace vt::mkdic {

struct Finding {
    long line;  // counted as an editor counts them, from 1
    std::string message;
    bool warning = false;
};

struct WarningCounts {
    long wide = 0;      // records wider than the screen has room for
    long repeated = 0;  // records giving a sense that their Czech part already had
    long untypable = 0; // records holding a letter that the keyboard never gives
    long total() const { return wide + repeated + untypable; }
};

struct LintResult {
    std::vector<Finding> findings;  // in file order
    long records = 0;
    long faults = 0;
    WarningCounts warnings;
};

// Every finding in the file, read byte for byte from its start.
LintResult check_dictionary(File& binary_file);

}  // namespace vt::mkdic
