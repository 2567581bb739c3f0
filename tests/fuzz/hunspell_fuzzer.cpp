// The hunspell reader and the affix expander against a plain model of the
// rules: the input is an affix file and a word list; what the reader takes
// from them, each word's forms are those the model lists, and a fault in
// the files is a HunspellError, never a crash.
#include "mkdic/affix_expander.h"
#include "mkdic/hunspell_files.h"
#include "tests/fuzz/fuzz_support.h"

#include <set>
#include <string>
#include <string_view>

using namespace vt::mkdic;
using vt::fuzz::require;

namespace {

// The rules as the affix file's documentation states them, one case at a
// time: a rule takes a word longer than what it strips, that starts (a
// prefix) or ends (a suffix) with the strip and meets the condition there.
bool rule_takes(const AffixRule& rule, bool prefix, const std::u32string& word)
{
    if (word.size() <= rule.strip.size() || word.size() < rule.condition.size())
        return false;
    for (std::size_t i = 0; i < rule.condition.size(); ++i) {
        char32_t c = prefix ? word[i] : word[word.size() - rule.condition.size() + i];
        if (!rule.condition[i].matches(c))
            return false;
    }
    if (prefix)
        return word.compare(0, rule.strip.size(), rule.strip) == 0;
    return word.compare(word.size() - rule.strip.size(), rule.strip.size(), rule.strip) == 0;
}

std::u32string apply(const AffixRule& rule, bool prefix, const std::u32string& word)
{
    return prefix ? rule.add + word.substr(rule.strip.size())
                  : word.substr(0, word.size() - rule.strip.size()) + rule.add;
}

const AffixClass* class_of(const AffixFile& file, char32_t flag, bool prefix)
{
    auto at = file.classes.find(flag);
    return at != file.classes.end() && at->second.prefix == prefix ? &at->second : nullptr;
}

// form, and form with each prefix of flags; only the cross-product ones
// when form already has a suffix.
void with_prefixes(const AffixFile& file, const std::u32string& form, const std::u32string& flags, bool suffixed,
                   std::set<std::u32string>& out)
{
    out.insert(form);
    for (char32_t flag : flags)
        if (const AffixClass* prefixes = class_of(file, flag, true))
            if (!suffixed || prefixes->cross_product)
                for (const AffixRule& rule : prefixes->rules)
                    if (rule_takes(rule, true, form))
                        out.insert(apply(rule, true, form));
}

std::set<std::u32string> model_forms(const AffixFile& file, const DicWord& word)
{
    std::set<std::u32string> out;
    if (file.forbidden != 0 && word.flags.find(file.forbidden) != std::u32string::npos)
        return out;
    with_prefixes(file, word.word, word.flags, false, out);
    for (char32_t flag : word.flags) {
        const AffixClass* first = class_of(file, flag, false);
        if (first == nullptr)
            continue;
        for (const AffixRule& rule : first->rules) {
            if (!rule_takes(rule, false, word.word))
                continue;
            std::u32string once = apply(rule, false, word.word);
            with_prefixes(file, once, first->cross_product ? word.flags : U"", true, out);
            for (char32_t next : rule.continuation) {
                const AffixClass* second = class_of(file, next, false);
                if (second == nullptr)
                    continue;
                for (const AffixRule& rule2 : second->rules)
                    if (rule_takes(rule2, false, once))
                        with_prefixes(file, apply(rule2, false, once),
                                      first->cross_product && second->cross_product ? word.flags : U"", true, out);
            }
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t split = text.find("\n\n");
    if (split == std::string_view::npos)
        return 0;
    AffixFile affixes;
    std::vector<DicWord> words;
    try {
        affixes = parse_affix_file(text.substr(0, split + 1));
        words = parse_dic_file(text.substr(split + 2));
    } catch (const HunspellError&) {
        return 0;
    }
    for (const DicWord& word : words) {
        std::set<std::u32string> forms;
        try {
            expand_word(affixes, word, [&](const std::u32string& form) { forms.insert(form); });
        } catch (const HunspellError&) {
            continue;  // past the bound on forms, which the model does not keep
        }
        require(forms == model_forms(affixes, word), "a word's forms are those the rules give");
    }
    return 0;
}
