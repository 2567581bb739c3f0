/*
 * Reduces the process environment to the settings a console starts from.
 */
#include "console/terminal_environment.h"

#include "platform/locale_charset.h"

#include <cstdlib>
#include <cstring>

namespace vt {

TerminalEnvironment terminal_environment()
{
    TerminalEnvironment found;
    const char* term = std::getenv("TERM");
    // Null is tested first, since strcmp needs a string.
    found.dumb = term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0;
    const char* no_colour = std::getenv("NO_COLOR");
    // Even NO_COLOR=0 turns colours off: only emptiness counts.
    found.colours = no_colour == nullptr || *no_colour == '\0';
    found.codeset = locale_codeset();
    return found;
}

}  // namespace vt
