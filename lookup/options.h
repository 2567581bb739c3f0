// verbatrove-lookup's command line: options anywhere before "--", the rest
// words to look up.
#pragma once

#include <string>
#include <vector>

namespace vt::lookup {

struct Options {
    bool count = false;     // -c: the number of hits per word, not the hits
    bool json = false;      // --json: one JSON object per hit and per word
    bool verbose = false;   // -v: each word's summary line on stderr
    bool quiet = false;     // -q: nothing on stdout and no suggestions
    bool whole_word = false;   // -w: English text only as a whole word, best first
    bool exact = false;     // -x: the word's own entries only, not those it is a form of
    bool help = false;
    bool version = false;
    std::string dictionary;           // -d: this file; empty for the usual search
    std::vector<std::string> words;   // none: one word a line from stdin
};

struct ParsedCommandLine {
    Options options;
    std::string error;   // set when the command line asks for nothing sensible
};

ParsedCommandLine parse_command_line(int argc, const char* const* argv);

extern const char* const usage_text;

}  // namespace vt::lookup
