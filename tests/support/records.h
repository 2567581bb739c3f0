// The display forms that the program's own reader makes of a dictionary file.
#pragma once

#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace vt::test {

std::vector<std::string> read_records(const TempDir& dir, const char* name);

}  // namespace vt::test
