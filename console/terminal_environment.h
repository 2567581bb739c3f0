// What the environment tells of the terminal that the program runs on, read
// once at start and handed to the console.
#pragma once

#include <string>

namespace vt {

struct TerminalEnvironment {
    // TERM is "dumb", empty or unset: the terminal takes no colours and no
    // cursor control, only text, CR, LF, BS, TAB and BEL.
    bool dumb = false;
    // NO_COLOR is set and not empty: no colours, but cursor control and
    // clearing as on any terminal.
    bool colours = true;
    // The locale's character set, as nl_langinfo(CODESET) names it.
    std::string codeset = "UTF-8";
};

// From the process's TERM, NO_COLOR and locale variables.
TerminalEnvironment terminal_environment();

}  // namespace vt
