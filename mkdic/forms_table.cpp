#include "mkdic/forms_table.h"

#include "platform/charset.h"
#include "platform/line_limits.h"
#include "mkdic/affix_expander.h"
#include "mkdic/tsv_source.h"
#include "mkdic/utf8.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace vt::mkdic {

std::vector<IrregularForms> read_irregular_forms(std::istream& in)
{
    std::vector<IrregularForms> list;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line.starts_with("#"))
            continue;
        if (!decode_utf8(line))
            throw SourceError(number, "not valid UTF-8");
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            throw SourceError(number, "no headword and TAB before the forms");
        IrregularForms item{line.substr(0, tab), {}};
        std::size_t p = tab + 1;
        while (p < line.size()) {
            std::size_t end = line.find_first_of(" \t", p);
            if (end == std::string::npos)
                end = line.size();
            if (end > p)
                item.forms.push_back(line.substr(p, end - p));
            p = end + 1;
        }
        if (item.forms.empty())
            throw SourceError(number, "a headword without forms");
        list.push_back(std::move(item));
    }
    return list;
}

std::optional<std::string> keyboard_folded(std::u32string_view text)
{
    std::string folded;
    for (char32_t c : text) {
        int byte = keyboard_char(c);
        if (byte < 0)
            return std::nullopt;
        char pc = static_cast<char>(byte);
        folded += pc >= 'A' && pc <= 'Z' ? static_cast<char>(pc - 'A' + 'a') : pc;
    }
    if (folded.empty() || folded.size() >= static_cast<std::size_t>(line_size))
        return std::nullopt;
    return folded;
}

namespace {

std::string utf8_of(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        char utf8[4];
        out.append(utf8, utf8_encode(c, utf8));
    }
    return out;
}

bool starts_with_capital(std::string_view text)
{
    char32_t first;
    return utf8_decode(text, first) && lower_letter(first) != first;
}

// The dictionary's headwords by their lowered spelling; a word of a list
// is a form of the headword spelt as it is, or of it with "se" or "si".
class Headwords {
public:
    explicit Headwords(const std::vector<std::string>& headwords)
    {
        for (const std::string& headword : headwords) {
            std::vector<std::string>& same = by_lowered_[lower_utf8(headword)];
            if (std::find(same.begin(), same.end(), headword) == same.end())
                same.push_back(headword);
        }
    }

    // A name (Do, a surname) gives no forms to a word (do). A word gives
    // them to a headword of its own case, or when the dictionary has none,
    // to the headword with a capital (leden for Leden).
    std::vector<const std::string*> of_word(const std::string& word) const
    {
        std::vector<const std::string*> found;
        std::string lowered = lower_utf8(word);
        bool name = starts_with_capital(word);
        for (const char* reflexive : {"", " se", " si"}) {
            auto it = by_lowered_.find(lowered + reflexive);
            if (it == by_lowered_.end())
                continue;
            auto same_case = [&](const std::string& h) { return starts_with_capital(h) == name; };
            bool any_same = std::any_of(it->second.begin(), it->second.end(), same_case);
            for (const std::string& headword : it->second)
                if (same_case(headword) || (!name && !any_same))
                    found.push_back(&headword);
        }
        return found;
    }

private:
    std::unordered_map<std::string, std::vector<std::string>> by_lowered_;
};

class TableBuilder {
public:
    void add(std::u32string_view form, const std::string& headword)
    {
        std::optional<std::string> folded = keyboard_folded(form);
        if (!folded)
            return;
        std::optional<std::u32string> head = decode_utf8(headword);
        if (head && keyboard_folded(*head) == folded)
            return;
        table_.push_back({std::move(*folded), lower_utf8(utf8_of(form)), headword});
    }

    std::vector<FormOf> sorted() &&
    {
        auto key = [](const FormOf& f) { return std::tie(f.folded, f.form, f.headword); };
        std::sort(table_.begin(), table_.end(), [&](const FormOf& a, const FormOf& b) { return key(a) < key(b); });
        table_.erase(std::unique(table_.begin(), table_.end(),
                                 [&](const FormOf& a, const FormOf& b) { return key(a) == key(b); }),
                     table_.end());
        return std::move(table_);
    }

private:
    std::vector<FormOf> table_;
};

}  // namespace

std::vector<FormOf> forms_table(const std::vector<std::string>& headwords, const HunspellDictionary* hunspell,
                                const std::vector<IrregularForms>& irregular)
{
    Headwords index(headwords);
    TableBuilder table;
    if (hunspell != nullptr) {
        for (const DicWord& word : hunspell->words) {
            std::vector<const std::string*> of = index.of_word(utf8_of(word.word));
            if (of.empty())
                continue;
            expand_word(hunspell->affixes, word, [&](const std::u32string& form) {
                for (const std::string* headword : of)
                    table.add(form, *headword);
            });
        }
    }
    for (const IrregularForms& item : irregular)
        for (const std::string* headword : index.of_word(item.headword))
            for (const std::string& form : item.forms)
                if (std::optional<std::u32string> text = decode_utf8(form))
                    table.add(*text, *headword);
    return std::move(table).sorted();
}

}  // namespace vt::mkdic
