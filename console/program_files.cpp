#include "console/program_files.h"

namespace vt {

Files program_files()
{
    return Files();
}

}  // namespace vt
