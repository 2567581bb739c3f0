#include "dialogue/options.h"

#include "platform/flag_table.h"

#include <string_view>

namespace vt {

const char* const usage_text =
    "usage: verbatrove [OPTIONS]\n"
    "\n"
    "VerbaTrove, a Czech-English dictionary for the text terminal. At its\n"
    "prompt, type a Czech word (? for any one letter, * for the rest) or \\ and\n"
    "an English word, and every matching entry appears; h shows help, x ends.\n"
    "\n"
    "      --forms      after a Czech word's entries, those of each headword it\n"
    "                   is a form of (psa: pes), from $vtrove.frm beside the\n"
    "                   dictionary\n"
    "      --keys       name each key typed as the program reads it, for\n"
    "                   telling what a terminal's keys send; Ctrl-D ends\n"
    "  -h, --help       this text\n"
    "      --version    the program's version\n"
    "\n"
    "Files: $vtrove.dic (the dictionary) and $vtrove.tx2 ... $vtrove.tx8 (the\n"
    "help pages), from the current directory, or when not there from the data\n"
    "folder installed with the program, ../share/verbatrove from its own folder.\n"
    "Environment: TERM=dumb for a terminal without cursor control; NO_COLOR set\n"
    "for no colours.\n"
    "\n"
    "See man verbatrove for more.\n";

namespace {

constexpr Flag<ProgramOptions> flags[] = {
    {'h', "help", &ProgramOptions::help},
    {0, "version", &ProgramOptions::version},
    {0, "forms", &ProgramOptions::forms},
    {0, "keys", &ProgramOptions::keys},
};

// Switches may be run together (-h...); false at the first unknown one.
bool short_options(std::string_view letters, ParsedOptions& parsed)
{
    for (char letter : letters) {
        const Flag<ProgramOptions>* f = flag_for(flags, letter);
        if (f == nullptr) {
            parsed.error = "unknown option -" + std::string(1, letter);
            return false;
        }
        parsed.options.*(f->field) = true;
    }
    return true;
}

bool long_option(std::string_view text, ParsedOptions& parsed)
{
    std::string_view name = text.substr(0, text.find('='));
    const Flag<ProgramOptions>* f = flag_named(flags, name);
    if (f == nullptr) {
        parsed.error = "unknown option --" + std::string(name);
        return false;
    }
    if (name.size() < text.size()) {
        parsed.error = "option --" + std::string(name) + " takes no value";
        return false;
    }
    parsed.options.*(f->field) = true;
    return true;
}

}  // namespace

ParsedOptions parse_options(int argc, const char* const* argv)
{
    ParsedOptions parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg.size() < 2 || arg[0] != '-')
            continue;
        bool known = arg.starts_with("--") ? long_option(arg.substr(2), parsed)
                                           : short_options(arg.substr(1), parsed);
        if (!known)
            break;
    }
    return parsed;
}

}  // namespace vt
