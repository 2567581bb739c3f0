// Where the program's own files (the dictionary and the help pages) are
// opened from: by their fixed names, in the current directory first, and
// for a name that is not there, in the data folder installed with the
// program.
#pragma once

#include "platform/file.h"

#include <string>

namespace vt {

// The installed data folder, found from the executable's own location
// alone: "../share/verbatrove" from the folder that holds it (an install
// under any prefix), or else "share/verbatrove" inside that folder (the
// build tree). No input, argument or environment variable takes part.
struct DataFolder {
    int fd = -1;         // -1 when none was found
    std::string where;   // for a message: the folder's path, or why there is none
};
DataFolder find_data_folder();

// The current directory, then the data folder.
Files program_files();
Files program_files(const DataFolder& data);

}  // namespace vt
