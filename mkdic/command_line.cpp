/*
 * Reads the arguments in two steps. parse_arguments matches them against option_table and calls a
 * handler for each, with take_source for a plain file name; the handlers fill one shared Reading
 * and return an error text, empty when all is well. parse_command_line then checks what can only
 * be judged once everything is read, fills in the default output name and turns any error text
 * into a UsageError.
 */
#include "mkdic/command_line.h"

#include "platform/option_parser.h"
#include "dictionary/record.h"

#include <string_view>

namespace vt::mkdic {

const char* const usage_text =
    "usage: verbatrove-mkdic [-o OUTPUT] [FORMS] SOURCE.tsv\n"
    "       verbatrove-mkdic --freedict-eng-ces DIR [SOURCE.tsv] [-o OUTPUT] [FORMS]\n"
    "       verbatrove-mkdic --check FILE\n"
    "       verbatrove-mkdic --help | --version\n"
    "\n"
    "Compiles a source list (UTF-8, one entry a line: Czech, a TAB, English\n"
    "senses separated by \"; \") or FreeDict's English-Czech dictionary in DIR\n"
    "(freedict-eng-ces.index and .dict.dz) into a dictionary file, by default\n"
    "\"$vtrove.dic\" in the current directory. A source list given with FreeDict\n"
    "joins its entries, its senses first where both have a headword.\n"
    "--check lints a dictionary file:\n"
    "exit status 0 when clean, 1 when it has faults, 2 when it cannot be read,\n"
    "3 when it has no faults but warnings (such as records wider than 78 columns).\n"
    "\n"
    "Beside the dictionary it writes OUTPUT's name with .acc (each record's Czech\n"
    "as spelled), .idx (an index for Czech look-ups and suggestions), .eng (what\n"
    "the English search ranks by and the headwords the pointers name, as\n"
    "spelled) and .frm (inflected forms and their headwords). FORMS:\n"
    "  --hunspell DIR   the forms of cs_CZ.aff and cs_CZ.dic in DIR\n"
    "                   (by default /usr/share/hunspell, when it holds them)\n"
    "  --no-hunspell    the irregular list's forms alone\n"
    "  --irregular FILE the list of irregular forms (by default irregular-forms.txt\n"
    "                   of the data folder)\n"
    "  --no-forms       no .frm file\n";

namespace {

// The options as read so far.
struct Reading {
    Options options;
    // Needed beside options.mode, whose default is already compile and so cannot show whether a
    // source was given.
    bool have_mode = false;
    bool have_output = false;
    bool help = false;
    bool version = false;
};

// The first mode holds: with "a.tsv b.tsv" the second name is refused and the first stays as
// input.
std::string set_mode(Reading& r, Mode mode, std::string_view input)
{
    if (r.have_mode)
        return "give one source, one folder or one file to check";
    r.have_mode = true;
    r.options.mode = mode;
    r.options.input = input;
    return {};
}

std::string take_output(Reading& r, std::string_view file)
{
    if (r.have_output)
        return "-o given twice";
    r.have_output = true;
    r.options.output = file;
    return {};
}

std::string take_hunspell(Reading& r, std::string_view folder)
{
    r.options.forms.hunspell = folder;
    // Tells a folder that was asked for from the default one, even when both are the same path.
    r.options.forms.hunspell_given = true;
    return {};
}

std::string take_no_hunspell(Reading& r, std::string_view)
{
    // Undoes an earlier --hunspell as well, so of the two options the later one wins.
    r.options.forms.hunspell.clear();
    r.options.forms.hunspell_given = false;
    return {};
}

std::string take_irregular(Reading& r, std::string_view file)
{
    r.options.forms.irregular = file;
    return {};
}

std::string take_no_forms(Reading& r, std::string_view)
{
    r.options.forms.wanted = false;
    return {};
}

std::string take_check(Reading& r, std::string_view file)
{
    return set_mode(r, Mode::check, file);
}

// A source list given before the folder becomes the list whose senses lead.
std::string take_freedict(Reading& r, std::string_view folder)
{
    // Copied out before set_mode overwrites input: "words.tsv --freedict-eng-ces DIR" ends with
    // DIR as input and words.tsv as source_list.
    std::string list = r.have_mode && r.options.mode == Mode::compile ? r.options.input : "";
    // Lets set_mode accept the folder. After --check or an earlier folder, list is empty,
    // have_mode stays set and set_mode refuses.
    if (!list.empty())
        r.have_mode = false;
    std::string error = set_mode(r, Mode::freedict, folder);
    r.options.source_list = list;
    return error;
}

std::string take_source(Reading& r, std::string_view file)
{
    // The folder came first, so the list joins it and the mode stays freedict. A second list finds
    // source_list filled and falls through to set_mode, which refuses it.
    if (r.have_mode && r.options.mode == Mode::freedict && r.options.source_list.empty()) {
        r.options.source_list = file;
        return {};
    }
    return set_mode(r, Mode::compile, file);
}

constexpr Option<Reading> option_table[] = {
    {'o', "output", "a file name", take_output},
    {0, "hunspell", "a folder", take_hunspell},
    {0, "no-hunspell", {}, take_no_hunspell},
    {0, "irregular", "a file name", take_irregular},
    {0, "no-forms", {}, take_no_forms},
    {0, "check", "a file name", take_check},
    {0, "freedict-eng-ces", "a folder", take_freedict},
    {'h', "help", {}, switch_on<&Reading::help>},
    {0, "version", {}, switch_on<&Reading::version>},
};

}  // namespace

Options parse_command_line(int argc, const char* const* argv)
{
    Reading r;
    if (std::string error = parse_arguments(argc, argv, option_table, r, take_source); !error.empty())
        throw UsageError(error);
    Options& options = r.options;
    // Comes before the checks below, so that --help needs no source; given both, help wins over
    // version.
    if (r.help || r.version) {
        options.mode = r.help ? Mode::help : Mode::version;
        return options;
    }
    if (!r.have_mode)
        throw UsageError("no source list given");
    if (options.mode == Mode::check && r.have_output)
        throw UsageError("--check writes nothing: -o does not go with it");
    // A default hunspell folder does not count here, only one that was given; --no-hunspell and
    // --no-forms pass, as they ask for no work.
    if (options.mode == Mode::check && (options.forms.hunspell_given || !options.forms.irregular.empty()))
        throw UsageError("--check writes nothing: --hunspell and --irregular do not go with it");
    if (!r.have_output)
        options.output = dictionary_name;
    return options;
}

}  // namespace vt::mkdic
