// Help pages: plain files shown byte for byte, one to a cleared screen.
#pragma once

#include "console/console.h"
#include "console/file.h"

namespace vt {

// The page lists: all seven at start on request, the first two on "h".
inline constexpr const char* startup_pages[] = {
    "$vtrove.tx2", "$vtrove.tx3", "$vtrove.tx4", "$vtrove.tx5",
    "$vtrove.tx6", "$vtrove.tx7", "$vtrove.tx8",
};
inline constexpr const char* help_command_pages[] = {"$vtrove.tx2", "$vtrove.tx3"};

// Shows one page, or an error line naming it, and waits for one key.
void show_instr(Console& con, Files& files, const char* file_name);

}  // namespace vt
