// The display forms that the program's own reader makes of a dictionary file.
#pragma once

#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace vt::test {

std::vector<std::string> read_records(const TempDir& dir, const char* name);

// A dictionary of count records in order, "<aNNNNN>word N" from a00000 on
// (first in place of a).
std::string generated_records(int count, char first = 'a');

}  // namespace vt::test
