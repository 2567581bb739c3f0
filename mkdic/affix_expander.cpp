#include "mkdic/affix_expander.h"

#include "mkdic/utf8.h"

#include <set>
#include <string>

namespace vt::mkdic {

namespace {

// The word must be longer than what the rule strips, and its start (for a
// prefix) or end (for a suffix) must be the strip and meet the condition.
bool applies(const AffixRule& rule, bool prefix, const std::u32string& word)
{
    if (word.size() <= rule.strip.size() || word.size() < rule.condition.size())
        return false;
    std::size_t first = prefix ? 0 : word.size() - rule.condition.size();
    for (std::size_t i = 0; i < rule.condition.size(); ++i)
        if (!rule.condition[i].matches(word[first + i]))
            return false;
    return prefix ? word.starts_with(rule.strip) : word.ends_with(rule.strip);
}

std::u32string affixed(const AffixRule& rule, bool prefix, const std::u32string& word)
{
    if (prefix)
        return rule.add + word.substr(rule.strip.size());
    return word.substr(0, word.size() - rule.strip.size()) + rule.add;
}

class Expander {
public:
    Expander(const AffixFile& affixes, const FormSink& form, Expansion expansion)
        : affixes_(affixes), form_(form), expansion_(expansion)
    {
    }

    void word(const DicWord& word)
    {
        if (affixes_.forbidden != 0 && word.flags.find(affixes_.forbidden) != std::u32string::npos)
            return;
        word_ = &word.word;
        std::u32string flags = class_flags(word.flags);
        with_prefixes(word.word, flags, true);
        for (char32_t flag : flags)
            suffixes(word.word, flag, flags);
    }

private:
    // The flags that name a class, each once, in their order: what the
    // expansion loops over, so that its cost does not grow with repeats.
    std::u32string class_flags(const std::u32string& flags) const
    {
        std::u32string kept;
        std::set<char32_t> seen;
        for (char32_t flag : flags)
            if (affixes_.classes.contains(flag) && seen.insert(flag).second)
                kept += flag;
        return kept;
    }

    void give(const std::u32string& form)
    {
        if (++count_ > forms_per_word_limit)
            throw HunspellError("the word \"" + encode_utf8(*word_) + "\" has more than " +
                                std::to_string(forms_per_word_limit) + " forms: its affix classes run into each other");
        form_(form);
    }

    const AffixClass* affix_class(char32_t flag, bool prefix) const
    {
        auto found = affixes_.classes.find(flag);
        if (found == affixes_.classes.end() || found->second.prefix != prefix)
            return nullptr;
        return &found->second;
    }

    // The form itself, and with each prefix of flags; with a suffix on it,
    // only the prefixes that allow the cross product.
    void with_prefixes(const std::u32string& form, const std::u32string& flags, bool bare)
    {
        give(form);
        for (char32_t flag : flags) {
            const AffixClass* prefixes = affix_class(flag, true);
            if (prefixes == nullptr || (!bare && !prefixes->cross_product))
                continue;
            for (const AffixRule& rule : prefixes->rules)
                if (applies(rule, true, form))
                    give(affixed(rule, true, form));
        }
    }

    // The suffixes of class flag on form; prefixes go with them when the
    // class allows the cross product. depth 0 is the first suffix.
    void suffixes(const std::u32string& form, char32_t flag, const std::u32string& word_flags, int depth = 0)
    {
        const AffixClass* suffix_class = affix_class(flag, false);
        if (suffix_class == nullptr)
            return;
        for (const AffixRule& rule : suffix_class->rules) {
            if (!applies(rule, false, form))
                continue;
            std::u32string suffixed = affixed(rule, false, form);
            if (suffix_class->cross_product)
                with_prefixes(suffixed, word_flags, false);
            else
                give(suffixed);
            if (depth == 0 && expansion_ == Expansion::full)
                for (char32_t next : rule.continuation)
                    suffixes(suffixed, next, suffix_class->cross_product ? word_flags : U"", 1);
        }
    }

    const AffixFile& affixes_;
    const FormSink& form_;
    Expansion expansion_;
    const std::u32string* word_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace

void expand_word(const AffixFile& affixes, const DicWord& word, const FormSink& form, Expansion expansion)
{
    Expander(affixes, form, expansion).word(word);
}

}  // namespace vt::mkdic
