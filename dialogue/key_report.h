// verbatrove --keys: each key typed, as the program reads it, named on a
// line of its own; a help for telling what a terminal's keys send.
#pragma once

#include "console/console.h"

namespace vt {

// Until Ctrl-D or the end of input: each key's name and the codes the
// program reads for it ("Alt+P  0 25").
void report_keys(Console& con);

}  // namespace vt
