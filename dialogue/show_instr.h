// A help page: a plain file shown byte for byte on a cleared screen.
#pragma once

#include "console/console.h"
#include "platform/file.h"

namespace vt {

// Shows one page, or an error line naming it, and waits for one key.
void show_instr(Console& con, Files& files, const char* file_name);

}  // namespace vt
