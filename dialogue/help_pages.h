// The help pages' file names, each a file in data/ that the build copies
// into the program's data folder with every other page there.
#pragma once

namespace vt {

// The page lists: all seven at start on request, the first two on "h".
inline constexpr const char* startup_pages[] = {
    "$vtrove.tx2", "$vtrove.tx3", "$vtrove.tx4", "$vtrove.tx5",
    "$vtrove.tx6", "$vtrove.tx7", "$vtrove.tx8",
};
inline constexpr const char* help_command_pages[] = {"$vtrove.tx2", "$vtrove.tx3"};

}  // namespace vt
