#include "mkdic/derived_words.h"

#include "mkdic/affix_expander.h"
#include "mkdic/utf8.h"
#include "platform/charset.h"

#include <algorithm>
#include <optional>

namespace vt::mkdic {

namespace {

using Forms = std::unordered_set<std::u32string>;

// zadat, not zadat se, a phrase or a word with a capital.
bool infinitive(const std::u32string& word)
{
    return !word.empty() && lower_letter(word[0]) == word[0] && word.find(U' ') == std::u32string::npos &&
           (word.ends_with(U"t") || word.ends_with(U"ti") || word.ends_with(U"ci"));
}

// nezadán beside zadán: the verb's ne- prefix, which a candidate takes off.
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

void add_unique(std::vector<std::u32string>& verbs, const std::u32string& verb)
{
    if (std::find(verbs.begin(), verbs.end(), verb) == verbs.end())
        verbs.push_back(verb);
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

DerivedWords::DerivedWords(const HunspellDictionary& hunspell, const std::vector<std::string>& verbs)
{
    for (const std::string& verb : verbs)
        if (std::optional<std::u32string> text = decode_utf8(verb); text && infinitive(*text))
            verbs_.insert(*text);
    if (verbs_.empty())
        return;
    // Of every verb, only the forms some root may be made of are kept, with
    // the -a, -o and -y forms that show a short passive; a candidate's
    // ne- comes with the rest (nečekán, čekán).
    Forms wanted;
    for (const DicWord& word : hunspell.words)
        for (const Candidate& c : candidates(word.word)) {
            wanted.insert(c.form);
            if (c.keys == &passive_)
                for (const char32_t* ending : {U"a", U"o", U"y"})
                    wanted.insert(c.form + ending);
        }
    Forms forms;
    for (const DicWord& word : hunspell.words) {
        if (word.flags.empty() || !infinitive(word.word))
            continue;
        forms.clear();
        expand_word(hunspell.affixes, word, [&](const std::u32string& form) {
            if (wanted.contains(form))
                forms.insert(form);
        });
        for (const std::u32string& form : forms) {
            if (negated_form(form, forms))
                continue;
            if (short_passive(form, forms))
                add_unique(passive_[form], word.word);
            if (third_plural(form))
                add_unique(present_[form], word.word);
        }
    }
}

std::vector<DerivedWords::Candidate> DerivedWords::candidates(const std::u32string& root) const
{
    std::vector<Candidate> found;
    if (root.size() < 5 || lower_letter(root[0]) != root[0])
        return found;
    auto add = [&](const std::u32string& form, const Keys& keys, Derivation derivation) {
        found.push_back({form, &keys, derivation, false});
        if (form.starts_with(U"ne"))
            found.push_back({form.substr(2), &keys, derivation, true});
    };
    std::u32string stem = root.substr(0, root.size() - 1);
    if (root.ends_with(U"cí")) {
        stem.pop_back();
        if (third_plural(stem))
            add(stem, present_, Derivation::participle);
        return found;
    }
    Derivation derivation = root.ends_with(U"ný") || root.ends_with(U"tý")   ? Derivation::participle
                            : root.ends_with(U"ní") || root.ends_with(U"tí") ? Derivation::verbal_noun
                                                                             : Derivation::none;
    if (derivation == Derivation::none)
        return found;
    add(stem, passive_, derivation);
    if (stem.ends_with(U"an"))
        add(stem.substr(0, stem.size() - 2) + U"án", passive_, derivation);
    return found;
}

std::vector<DerivedFrom> DerivedWords::of(const DicWord& root) const
{
    for (const Candidate& c : candidates(root.word)) {
        auto at = c.keys->find(c.form);
        if (at == c.keys->end())
            continue;
        std::vector<DerivedFrom> found;
        for (const std::u32string& verb : at->second) {
            if (!verbs_.contains(verb))
                return {};
            found.push_back({encode_utf8(verb), c.derivation, c.negated});
        }
        return found;
    }
    return {};
}

}  // namespace vt::mkdic
