#include "mkdic/derived_words.h"

#include "mkdic/affix_expander.h"
#include "mkdic/utf8.h"
#include "platform/charset.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace vt::mkdic {

namespace {

using Forms = std::unordered_set<std::u32string>;

// zadat; nothing for a phrase, a reflexive (zadat se) or a word that is no
// infinitive (-t, -ti, -ci) or has a capital.
std::optional<std::u32string> infinitive_of(const std::string& headword)
{
    std::optional<std::u32string> text = decode_utf8(headword);
    if (!text || text->empty() || lower_letter((*text)[0]) != (*text)[0])
        return std::nullopt;
    if (text->find(U' ') != std::u32string::npos)
        return std::nullopt;
    if (text->ends_with(U"t") || text->ends_with(U"ti") || text->ends_with(U"ci"))
        return text;
    return std::nullopt;
}

// nezadán beside zadán: the verb's ne- prefix, which the lookup takes off.
bool negated_form(const std::u32string& form, const Forms& forms)
{
    return form.starts_with(U"ne") && forms.contains(form.substr(2));
}

bool short_passive(const std::u32string& form, const Forms& forms)
{
    return (form.ends_with(U"n") || form.ends_with(U"t")) && forms.contains(form + U"a") &&
           forms.contains(form + U"o") && forms.contains(form + U"y");
}

bool third_plural(const std::u32string& form)
{
    return form.size() > 2 && (form.ends_with(U"í") || form.ends_with(U"ou"));
}

}  // namespace

std::vector<std::string> verb_headwords(const std::vector<Line>& lines)
{
    std::vector<std::string> verbs;
    for (const Line& line : lines)
        if (!line.headword.empty() && (line.english.starts_with("to ") || line.english.find("; to ") != std::string::npos) &&
            (verbs.empty() || verbs.back() != line.headword))
            verbs.push_back(line.headword);
    return verbs;
}

DerivedWords::DerivedWords(const HunspellDictionary& hunspell, const std::vector<std::string>& headwords)
{
    std::unordered_map<std::u32string, Forms> verbs;
    for (const std::string& headword : headwords)
        if (std::optional<std::u32string> verb = infinitive_of(headword))
            verbs.try_emplace(*verb);
    for (const DicWord& word : hunspell.words)
        if (auto verb = verbs.find(word.word); verb != verbs.end())
            expand_word(hunspell.affixes, word, [&](const std::u32string& form) { verb->second.insert(form); });
    for (const auto& [verb, forms] : verbs)
        for (const std::u32string& form : forms) {
            if (negated_form(form, forms))
                continue;
            if (short_passive(form, forms))
                passive_[form].push_back(verb);
            if (third_plural(form))
                present_[form].push_back(verb);
        }
}

std::vector<DerivedFrom> DerivedWords::made_of(
    const std::u32string& stem, Derivation derivation,
    const std::unordered_map<std::u32string, std::vector<std::u32string>>& keys) const
{
    std::vector<DerivedFrom> found;
    auto add = [&](const std::u32string& key, bool negated) {
        if (auto at = keys.find(key); at != keys.end())
            for (const std::u32string& verb : at->second)
                found.push_back({encode_utf8(verb), derivation, negated});
    };
    add(stem, false);
    if (found.empty() && stem.starts_with(U"ne"))
        add(stem.substr(2), true);
    return found;
}

std::vector<DerivedFrom> DerivedWords::of(const DicWord& root) const
{
    const std::u32string& word = root.word;
    if (word.size() < 5 || lower_letter(word[0]) != word[0])
        return {};
    std::u32string stem = word.substr(0, word.size() - 1);
    Derivation derivation = Derivation::none;
    if (word.ends_with(U"cí")) {
        stem.pop_back();
        return third_plural(stem) ? made_of(stem, Derivation::participle, present_) : std::vector<DerivedFrom>();
    }
    if (word.ends_with(U"ný") || word.ends_with(U"tý"))
        derivation = Derivation::participle;
    else if (word.ends_with(U"ní") || word.ends_with(U"tí"))
        derivation = Derivation::verbal_noun;
    else
        return {};
    std::vector<DerivedFrom> found = made_of(stem, derivation, passive_);
    if (found.empty() && stem.ends_with(U"an"))
        found = made_of(stem.substr(0, stem.size() - 2) + U"án", derivation, passive_);
    return found;
}

}  // namespace vt::mkdic
