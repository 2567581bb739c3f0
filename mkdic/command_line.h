// The compiler's command line.
#pragma once

#include <stdexcept>
#include <string>

namespace vt::mkdic {

enum class Mode { compile, freedict, check, help, version };

inline constexpr const char* default_hunspell_dir = "/usr/share/hunspell";
inline constexpr const char* irregular_forms_name = "irregular-forms.txt";
// Debian's wordnet-base: how often each sense of an English word is tagged.
inline constexpr const char* default_wordnet_counts = "/usr/share/wordnet/cntlist.rev";

// Where the forms beside a compiled dictionary come from: the Czech ones'
// forms file and the English file's.
struct FormsSources {
    bool wanted = true;                           // --no-forms: no forms file
    std::string hunspell = default_hunspell_dir;  // empty: --no-hunspell, the irregular list alone
    bool hunspell_given = false;                  // --hunspell DIR: it must be there
    std::string irregular;                        // --irregular FILE; empty: the data folder's list
    std::string wordnet = default_wordnet_counts;  // the English file's parts of speech, read where it is
};

struct Options {
    Mode mode = Mode::compile;
    std::string input;   // the source list, the FreeDict folder or the file to check
    std::string output;  // the dictionary file to write
    std::string source_list;  // with FreeDict: the source list whose senses lead, or empty
    FormsSources forms;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws UsageError for a command line that asks for nothing sensible.
Options parse_command_line(int argc, const char* const* argv);

extern const char* const usage_text;

}  // namespace vt::mkdic
