// The help pages' file names. The build copies the files named here into
// the program's data folder (cmake/program_data.cmake reads this list).
#pragma once

namespace vt {

// The page lists: all seven at start on request, the first two on "h".
inline constexpr const char* startup_pages[] = {
    "$vtrove.tx2", "$vtrove.tx3", "$vtrove.tx4", "$vtrove.tx5",
    "$vtrove.tx6", "$vtrove.tx7", "$vtrove.tx8",
};
inline constexpr const char* help_command_pages[] = {"$vtrove.tx2", "$vtrove.tx3"};

}  // namespace vt
