// Every form of a hunspell list, one a line, as unmunch lists them: for
// tools/affix-check.sh, which holds the expander up against unmunch.
// Usage: list_hunspell_forms DIR [--single-suffix]
#include "platform/charset.h"
#include "mkdic/affix_expander.h"
#include "mkdic/hunspell_files.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: list_hunspell_forms DIR [--single-suffix]\n");
        return 2;
    }
    using namespace vt::mkdic;
    Expansion expansion =
        argc > 2 && std::strcmp(argv[2], "--single-suffix") == 0 ? Expansion::single_suffix : Expansion::full;
    try {
        HunspellDictionary hunspell = read_hunspell(argv[1]);
        std::string line;
        for (const DicWord& word : hunspell.words)
            expand_word(hunspell.affixes, word, [&](const std::u32string& form) {
                line.clear();
                for (char32_t c : form) {
                    char utf8[4];
                    line.append(utf8, vt::utf8_encode(c, utf8));
                }
                line += '\n';
                std::fwrite(line.data(), 1, line.size(), stdout);
            }, expansion);
    } catch (const HunspellError& e) {
        std::fprintf(stderr, "list_hunspell_forms: %s\n", e.what());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
