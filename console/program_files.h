// Where the program's own files (the dictionary and the help pages) are
// opened from: by their fixed names, in the current directory.
#pragma once

#include "console/file.h"

namespace vt {

Files program_files();

}  // namespace vt
