#include "lookup/options.h"

#include "platform/flag_table.h"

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
    "                           where it is a whole word, best first (a whole\n"
    "                           sense, then the start or end of one, then the\n"
    "                           rest); a Czech word is looked up as without -w,\n"
    "                           which compares whole words already\n"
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
    "  verbatrove-lookup kocak         no \"kocak\"; did you mean: kocka, ...?\n"
    "  verbatrove-lookup -w '\\cat'     the entries with the English word cat\n"
    "\n"
    "Exit status: 0 when a word had a hit, 1 when none had, 2 on an error.\n";

namespace {

// Switches that take no value.
constexpr Flag<Options> flags[] = {
    {'c', "count", &Options::count},
    {0, "json", &Options::json},
    {'v', "verbose", &Options::verbose},
    {'q', "quiet", &Options::quiet},
    {'w', "word", &Options::whole_word},
    {'x', "exact", &Options::exact},
    {'h', "help", &Options::help},
    {0, "version", &Options::version},
};

class Parser {
public:
    Parser(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

    ParsedCommandLine run()
    {
        bool options_end = false;
        for (next_ = 1; next_ < argc_ && result_.error.empty();) {
            std::string_view arg = argv_[next_++];
            if (options_end || arg.size() < 2 || arg[0] != '-')
                result_.options.words.emplace_back(arg);
            else if (arg == "--")
                options_end = true;
            else if (arg.starts_with("--"))
                long_option(arg.substr(2));
            else
                short_options(arg.substr(1));
        }
        return result_;
    }

private:
    void long_option(std::string_view text)
    {
        std::string_view name = text.substr(0, text.find('='));
        bool has_value = name.size() < text.size();
        if (name == "dictionary") {
            if (has_value)
                set_dictionary(text.substr(name.size() + 1), "--dictionary");
            else
                set_dictionary(take_value("--dictionary"), "--dictionary");
        } else if (const Flag<Options>* f = flag_named(flags, name)) {
            if (has_value)
                fail("option --" + std::string(name) + " takes no value");
            else
                result_.options.*(f->field) = true;
        } else {
            fail("unknown option --" + std::string(name));
        }
    }

    // Switches may be run together (-cv); -d takes the rest of its argument
    // or the next one as its file.
    void short_options(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size() && result_.error.empty(); ++i) {
            if (text[i] == 'd') {
                std::string_view rest = text.substr(i + 1);
                set_dictionary(rest.empty() ? take_value("-d") : rest, "-d");
                return;
            }
            if (const Flag<Options>* f = flag_for(flags, text[i]))
                result_.options.*(f->field) = true;
            else
                fail("unknown option -" + std::string(1, text[i]));
        }
    }

    std::string_view take_value(const std::string& option)
    {
        if (next_ >= argc_) {
            fail("option " + option + " needs a file name");
            return {};
        }
        return argv_[next_++];
    }

    void set_dictionary(std::string_view file, const std::string& option)
    {
        if (!result_.error.empty())
            return;
        if (file.empty())
            fail("option " + option + " needs a file name");
        else
            result_.options.dictionary = file;
    }

    void fail(std::string message)
    {
        if (result_.error.empty())
            result_.error = std::move(message);
    }

    int argc_;
    const char* const* argv_;
    int next_ = 1;
    ParsedCommandLine result_;
};

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv)
{
    return Parser(argc, argv).run();
}

}  // namespace vt::lookup
