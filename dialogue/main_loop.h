// The whole dialogue of one run: start-up, the prompt loop and the exit.
#pragma once

#include "console/console.h"
#include "console/file.h"

namespace vt {

// Runs until the exit command or the end of input; returns the exit status.
int run_main(Console& con, Files& files);

}  // namespace vt
