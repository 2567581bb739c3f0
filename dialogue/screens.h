// The fixed screens that present the program: the title banner above every
// prompt and result, and the introduction screen at start.
#pragma once

#include "console/console.h"

namespace vt {

void show_title(Console& con);
void show_intro(Console& con);

}  // namespace vt
