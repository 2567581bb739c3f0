// Where the program's own files (the dictionary and the help pages) are
// opened from: by their fixed names, in the current directory first, and
// for a name that is not there, in the data folder installed with the
// program.
#pragma once

#include "console/file.h"

namespace vt {

// The installed data folder is found from the executable's own location
// alone: "../share/verbatrove" from the folder that holds it (an install
// under any prefix), or else "share/verbatrove" inside that folder (the
// build tree). No input, argument or environment variable takes part.
Files program_files();

}  // namespace vt
