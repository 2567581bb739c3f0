/*
 * Holds the text that --help prints and turns the command line into a ParsedOptions. Each row of
 * option_table ties an option's name to the ProgramOptions member it switches on, and
 * parse_options hands the table to parse_arguments, keeping the error text it returns. main looks
 * at that error first, then at help, version and keys in that order.
 */
#include "dialogue/options.h"

#include "platform/option_parser.h"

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

// A 0 in first place stands for no short letter, as with --forms. usage_text is written by hand,
// so a new row needs its line there too.
constexpr Option<ProgramOptions> option_table[] = {
    {'h', "help", {}, switch_on<&ProgramOptions::help>},
    {0, "version", {}, switch_on<&ProgramOptions::version>},
    {0, "forms", {}, switch_on<&ProgramOptions::forms>},
    {0, "keys", {}, switch_on<&ProgramOptions::keys>},
};

// Words that are not options are ignored, as they always were.
std::string ignore_word(ProgramOptions&, std::string_view)
{
    // A stray word raises no error: "verbatrove foo" starts the dialogue as "verbatrove" does.
    return {};
}

}  // namespace

ParsedOptions parse_options(int argc, const char* const* argv)
{
    ParsedOptions parsed;
    parsed.error = parse_arguments(argc, argv, option_table, parsed.options, ignore_word);
    return parsed;
}

}  // namespace vt
