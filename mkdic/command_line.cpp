#include "mkdic/command_line.h"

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
    "as spelled), .idx (an index for Czech look-ups and suggestions) and .frm\n"
    "(inflected forms and their headwords). FORMS:\n"
    "  --hunspell DIR   the forms of cs_CZ.aff and cs_CZ.dic in DIR\n"
    "                   (by default /usr/share/hunspell, when it holds them)\n"
    "  --no-hunspell    the irregular list's forms alone\n"
    "  --irregular FILE the list of irregular forms (by default irregular-forms.txt\n"
    "                   of the data folder)\n"
    "  --no-forms       no .frm file\n";

Options parse_command_line(int argc, const char* const* argv)
{
    Options options;
    bool have_mode = false;
    bool have_output = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw UsageError(std::string(arg) + " needs a value");
            return argv[++i];
        };
        auto set_mode = [&](Mode mode, std::string input) {
            if (have_mode)
                throw UsageError("give one source, one folder or one file to check");
            have_mode = true;
            options.mode = mode;
            options.input = std::move(input);
        };
        if (arg == "--help" || arg == "-h") {
            options.mode = Mode::help;
            return options;
        }
        if (arg == "--version") {
            options.mode = Mode::version;
            return options;
        }
        if (arg == "-o" || arg == "--output") {
            if (have_output)
                throw UsageError("-o given twice");
            have_output = true;
            options.output = value();
        } else if (arg == "--hunspell") {
            options.forms.hunspell = value();
            options.forms.hunspell_given = true;
        } else if (arg == "--no-hunspell") {
            options.forms.hunspell.clear();
            options.forms.hunspell_given = false;
        } else if (arg == "--irregular") {
            options.forms.irregular = value();
        } else if (arg == "--no-forms") {
            options.forms.wanted = false;
        } else if (arg == "--check") {
            set_mode(Mode::check, value());
        } else if (arg == "--freedict-eng-ces") {
            std::string list = have_mode && options.mode == Mode::compile ? options.input : "";
            if (!list.empty())
                have_mode = false;
            set_mode(Mode::freedict, value());
            options.source_list = list;
        } else if (arg.starts_with("-")) {
            throw UsageError("unknown option " + std::string(arg));
        } else if (have_mode && options.mode == Mode::freedict && options.source_list.empty()) {
            options.source_list = arg;
        } else {
            set_mode(Mode::compile, std::string(arg));
        }
    }
    if (!have_mode)
        throw UsageError("no source list given");
    if (options.mode == Mode::check && have_output)
        throw UsageError("--check writes nothing: -o does not go with it");
    if (options.mode == Mode::check && (options.forms.hunspell_given || !options.forms.irregular.empty()))
        throw UsageError("--check writes nothing: --hunspell and --irregular do not go with it");
    if (!have_output)
        options.output = dictionary_name;
    return options;
}

}  // namespace vt::mkdic
