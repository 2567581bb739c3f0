// The forms table: from headwords, an affix file, a word list and an
// irregular list in the input, the table the compiler writes holds each
// row once, in the order the forms file's binary search needs, every form
// leading to a headword of the list whose folded spelling is not its own.
#include "mkdic/forms_table.h"
#include "mkdic/hunspell_files.h"
#include "mkdic/tsv_source.h"
#include "mkdic/utf8.h"
#include "tests/fuzz/fuzz_support.h"

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using namespace vt::mkdic;
using vt::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // headwords, one a line; the affix file; the word list; the irregular list
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (std::size_t at = 0; parts.size() < 3;) {
        std::size_t end = text.find("\n\n", at);
        if (end == std::string_view::npos)
            return 0;
        parts.push_back(text.substr(at, end + 1 - at));
        at = end + 2;
        if (parts.size() == 3)
            parts.push_back(text.substr(at));
    }
    std::vector<std::string> headwords;
    std::set<std::string> listed;
    std::istringstream lines{std::string(parts[0])};
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && decode_utf8(line) && listed.insert(line).second)
            headwords.push_back(line);
    HunspellDictionary hunspell;
    std::vector<IrregularForms> irregular;
    try {
        hunspell.affixes = parse_affix_file(parts[1]);
        hunspell.words = parse_dic_file(parts[2]);
        std::istringstream list{std::string(parts[3])};
        irregular = read_irregular_forms(list);
    } catch (const HunspellError&) {
        return 0;
    } catch (const SourceError&) {
        return 0;
    }
    std::vector<FormOf> table;
    try {
        table = forms_table(headwords, &hunspell, irregular);
    } catch (const HunspellError&) {
        return 0;  // past a bound
    }
    std::set<std::tuple<std::string, std::string, std::string>> rows;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FormOf& f = table[i];
        require(listed.count(f.headword) == 1, "every form leads to a headword of the list");
        require(rows.insert({f.folded, f.form, f.headword}).second, "each row once");
        require(i == 0 || table[i - 1].folded <= f.folded, "in the order of the folded forms' bytes");
        std::optional<std::u32string> form = decode_utf8(f.form);
        require(form.has_value(), "a form is UTF-8");
        std::optional<std::string> folded = keyboard_folded(*form);
        require(folded && *folded == f.folded, "the folded form is the form as the keyboard folds it");
        std::optional<std::u32string> headword = decode_utf8(f.headword);
        require(!headword || keyboard_folded(*headword) != folded, "no form of a headword's own folded spelling");
    }
    return 0;
}
