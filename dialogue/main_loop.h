// The whole dialogue of one run: start-up, the prompt loop and the exit.
#pragma once

#include "console/console.h"
#include "platform/file.h"
#include "dictionary/side_files.h"

namespace vt {

// The dialogue's colours, black on light grey, from its first screen on.
inline constexpr Colour dialogue_text_colour = palette::black;
inline constexpr Colour dialogue_background = palette::light_grey;

// Runs until the exit command or the end of input; returns the exit status.
// With side files (--forms), each Czech look-up is followed by the entries
// of the headwords its word is a form of; without them the dialogue is as
// it always was.
int run_main(Console& con, Files& files, SideFiles* side = nullptr);

}  // namespace vt
