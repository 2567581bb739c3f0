// What the environment tells of the terminal that the program runs on, read
// once at start and handed to the console.
#pragma once

#include <string>

namespace vt {

struct TerminalEnvironment {
    // TERM is "dumb", empty or unset: the terminal takes no colours and no
    // cursor control, only text, CR, LF, BS, TAB and BEL.
    bool dumb = false;
    // The locale's character set, as nl_langinfo(CODESET) names it.
    std::string codeset = "UTF-8";
};

// From the process's TERM and locale variables.
TerminalEnvironment terminal_environment();

}  // namespace vt
