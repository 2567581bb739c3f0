/*
 * Turns the program's arguments into a ParsedCommandLine and holds the help text.
 * parse_command_line hands parse_arguments a table of options and a handler for plain words, and
 * both write into the same Options. Problems come back as text in the error field and nothing is
 * printed here, so the caller tests that field before it uses the options.
 */
#include "lookup/options.h"

#include "platform/option_parser.h"

#include <string_view>

namespace vt::lookup {

const char* const usage_text =
    "usage: verbatrove-lookup [OPTIONS] [WORD...]\n"
    "\n"
    "Looks up each WORD in the VerbaTrove Czech-English dictionary, as the\n"
    "prompt of verbatrove would: a Czech word with ? (any one letter) and *\n"
    "(anything from here on), or \\ and an English word. With no WORD, reads\n"
    "one word a line from standard input. With several words each word's hits\n"
    "follow a line \"== WORD\". A Czech word that is a form of other headwords\n"
    "(psa of pes) is followed by each of them, after a line \"psa → pes\".\n"
    "\n"
    "  -w, --word               with \\ and English text: only the records\n"
    "                           where it is a whole word, the word a learner\n"
    "                           should use first, and an inflected word's own\n"
    "                           (\\went: go); a Czech word is looked up as\n"
    "                           without -w, which compares whole words already\n"
    "  -c, --count              print the number of hits, not the hits\n"
    "  -q, --quiet              print nothing; the exit status tells\n"
    "      --json               one JSON object per hit and one per word\n"
    "  -d, --dictionary FILE    read FILE, not $vtrove.dic\n"
    "  -v, --verbose            each word's summary line on standard error\n"
    "  -x, --exact              the word's own entries only, no headwords it is a form of\n"
    "  -h, --help               this text\n"
    "      --version            the program's version\n"
    "\n"
    "A Czech word that finds nothing gets the closest headwords on standard\n"
    "error (\"did you mean: ...\"), unless -c or -q is given.\n"
    "\n"
    "Examples:\n"
    "  verbatrove-lookup kocak         no \"kocak\"; did you mean: kočka, ...?\n"
    "  verbatrove-lookup -w '\\cat'     the entries with the English word cat\n"
    "\n"
    "Exit status: 0 when a word had a hit, 1 when none had, 2 on an error.\n";

namespace {

// The empty string returned means the argument was accepted. Assigning copies the bytes, so
// Options owns the name, and a second -d would replace the first.
std::string take_dictionary(Options& options, std::string_view file)
{
    options.dictionary = file;
    return {};
}

// A short letter of 0 marks an option that has only its long name, as --json and --version do. The
// third field is empty for a switch and says what the argument is for an option that takes one.
constexpr Option<Options> option_table[] = {
    {'c', "count", {}, switch_on<&Options::count>},
    {0, "json", {}, switch_on<&Options::json>},
    {'v', "verbose", {}, switch_on<&Options::verbose>},
    {'q', "quiet", {}, switch_on<&Options::quiet>},
    {'w', "word", {}, switch_on<&Options::whole_word>},
    {'x', "exact", {}, switch_on<&Options::exact>},
    {'d', "dictionary", "a file name", take_dictionary},
    {'h', "help", {}, switch_on<&Options::help>},
    {0, "version", {}, switch_on<&Options::version>},
};

// Words are kept in the order given, duplicates included, and run looks them up in that order.
std::string take_word(Options& options, std::string_view word)
{
    options.words.emplace_back(word);
    return {};
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv)
{
    ParsedCommandLine parsed;
    parsed.error = parse_arguments(argc, argv, option_table, parsed.options, take_word);
    return parsed;
}

}  // namespace vt::lookup
