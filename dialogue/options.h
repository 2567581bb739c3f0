// verbatrove's command line. With no options the program runs the dialogue
// as it always has; words that are not options are ignored, as ever.
#pragma once

#include <string>

namespace vt {

struct ProgramOptions {
    bool help = false;      // -h, --help: the usage text, no dialogue
    bool version = false;   // --version: the program's version, no dialogue
    bool forms = false;     // --forms: a look-up shows the headwords its word is a form of
    bool keys = false;      // --keys: each key typed named, no dialogue
};

struct ParsedOptions {
    ProgramOptions options;
    std::string error;   // set for an option the program does not know
};

ParsedOptions parse_options(int argc, const char* const* argv);

extern const char* const usage_text;

}  // namespace vt
