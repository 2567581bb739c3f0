#include "mkdic/own_roots.h"

#include "mkdic/utf8.h"
#include "platform/charset.h"

#include <algorithm>
#include <optional>

namespace vt::mkdic {

namespace {

// The prefixes of Czech verbs, longest of each family first.
constexpr std::u32string_view verb_prefixes[] = {
    U"nade", U"nad", U"na",  U"obe",  U"ob",  U"ode",   U"od",    U"o",  U"pode", U"pod", U"po",
    U"pro",  U"přede", U"před", U"pře", U"při", U"roze", U"roz", U"do", U"vze",  U"vz",  U"vy",
    U"ve",   U"v",   U"ze",   U"za",  U"z",   U"se",    U"s",     U"u",
};

// The comparative's ending and the positive's in its place, the longest
// ending first: novější of nový, tišší of tichý, hezčí of hezký, slabší of
// slabý.
struct Comparative {
    std::u32string_view ending;
    std::u32string_view positive;
};
constexpr Comparative comparatives[] = {
    {U"ější", U"ý"}, {U"ejší", U"ý"}, {U"šší", U"chý"}, {U"čí", U"ký"}, {U"ší", U"ý"},
};

bool vowel(char32_t c)
{
    return std::u32string_view(U"aeiouyáéíóúůýě").find(c) != std::u32string_view::npos;
}

}  // namespace

OwnRoots::OwnRoots(const std::vector<IrregularForms>& irregular, const HunspellDictionary& hunspell)
{
    for (const IrregularForms& item : irregular) {
        std::optional<std::u32string> headword = decode_utf8(item.headword);
        if (!headword)
            continue;
        for (const std::string& form : item.forms)
            if (std::optional<std::u32string> text = decode_utf8(form))
                irregular_[*text].push_back(*headword);
    }
    for (const DicWord& word : hunspell.words)
        if (!word.flags.empty())
            declined_.insert(word.word);
}

std::vector<std::string> OwnRoots::listed(const DicWord& word) const
{
    std::vector<std::string> found;
    if (auto at = irregular_.find(word.word); at != irregular_.end())
        for (const std::u32string& headword : at->second)
            found.push_back(encode_utf8(headword));
    return found;
}

bool OwnRoots::all_listed(const std::vector<std::u32string>& forms, const std::string& headword) const
{
    std::optional<std::u32string> lemma = decode_utf8(headword);
    auto listed = [&](const std::u32string& form) {
        auto at = irregular_.find(form);
        return at != irregular_.end() && std::find(at->second.begin(), at->second.end(), *lemma) != at->second.end();
    };
    return lemma && std::all_of(forms.begin(), forms.end(), [&](const std::u32string& form) {
               return listed(form) || (form.starts_with(U"ne") && listed(form.substr(2)));
           });
}

std::vector<std::string> OwnRoots::derived(const DicWord& word) const
{
    std::vector<std::string> found;
    const std::u32string& root = word.word;
    for (std::u32string_view prefix : verb_prefixes) {
        if (!root.starts_with(prefix))
            continue;
        if (auto at = irregular_.find(root.substr(prefix.size())); at != irregular_.end())
            for (const std::u32string& headword : at->second)
                found.push_back(encode_utf8(std::u32string(prefix) + headword));
    }
    if (!found.empty() || lower_letter(root[0]) != root[0])
        return found;
    for (const Comparative& c : comparatives)
        if (root.size() > c.ending.size() + 1 && root.ends_with(c.ending)) {
            std::u32string positive = root.substr(0, root.size() - c.ending.size()) + std::u32string(c.positive);
            if (declined_.contains(positive))
                found.push_back(encode_utf8(positive));
            return found;
        }
    // barev: barv + a; not -em, which ends a masculine instrumental.
    std::size_t n = root.size();
    if (!word.flags.empty() || n < 4 || vowel(root[n - 1]) || root[n - 1] == U'm' ||
        (root[n - 2] != U'e' && root[n - 2] != U'ě'))
        return found;
    for (char32_t ending : {U'a', U'o'}) {
        std::u32string noun = root.substr(0, n - 2) + root[n - 1] + ending;
        if (declined_.contains(noun))
            found.push_back(encode_utf8(noun));
    }
    return found;
}

}  // namespace vt::mkdic
