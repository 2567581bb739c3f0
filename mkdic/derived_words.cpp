/*
 * Finds the verbs that a hunspell root such as a participle or verbal noun is made from. The
 * constructor indexes the suffix rules and the roots spelt as infinitives, then expands the
 * dictionary's own verbs and files each short passive and third person plural under its form. A
 * look-up turns the root into candidate forms, and the first one on file decides, unless a reverse
 * search through the suffix rules finds a verb outside the dictionary with the same form. Only a
 * root with no form on file goes on to the swapped endings and then to -telný. The index keeps
 * pointers to the affix rules, so the hunspell data must outlive the object.
 */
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
    // Judges by spelling alone, so a noun such as obrat passes too. The empty check has to come
    // before word[0] is read.
    return !word.empty() && lower_letter(word[0]) == word[0] && word.find(U' ') == std::u32string::npos &&
           (word.ends_with(U"t") || word.ends_with(U"ti") || word.ends_with(U"ci"));
}

// nezadán beside zadán: the verb's ne- prefix, which a candidate takes off.
bool negated_form(const std::u32string& form, const Forms& forms)
{
    // The rest must be a form of the same verb: nechán is kept as it stands unless chán is among
    // the forms too.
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

// As the expander applies a suffix: the root is longer than the strip,
// ends in it and meets the condition.
bool suffix_applies(const AffixRule& rule, const std::u32string& root)
{
    // The strict comparison turns down a root that is nothing but the strip, and the second keeps
    // the subtraction below from wrapping round.
    if (root.size() <= rule.strip.size() || root.size() < rule.condition.size() || !root.ends_with(rule.strip))
        return false;
    std::size_t first = root.size() - rule.condition.size();
    for (std::size_t i = 0; i < rule.condition.size(); ++i)
        if (!rule.condition[i].matches(root[first + i]))
            return false;
    return true;
}

}  // namespace

DerivedWords::VerbsOfForm::VerbsOfForm(const HunspellDictionary& hunspell)
{
    // Filed by the text a rule adds, so that a form's own ending leads to the rules that may have
    // made it. Prefix classes are left out, as only suffixes are undone.
    for (const auto& [flag, affix_class] : hunspell.affixes.classes)
        if (!affix_class.prefix)
            for (const AffixRule& rule : affix_class.rules) {
                by_ending_[rule.add].push_back({flag, &rule});
                longest_ = std::max(longest_, rule.add.size());
            }
    // One spelling may stand as several roots; their flags are joined so that a rule of any of
    // them counts.
    for (const DicWord& word : hunspell.words)
        if (!word.flags.empty() && infinitive(word.word))
            flags_[word.word] += word.flags;
}

bool DerivedWords::VerbsOfForm::verb(const std::u32string& word) const
{
    return flags_.contains(word);
}

std::vector<std::u32string> DerivedWords::VerbsOfForm::of(const std::u32string& form) const
{
    std::vector<std::u32string> verbs;
    // Tries each ending length, from the empty one to the longest any rule adds. For smějí at k =
    // 3 the ending is ějí, and sm with the strip át back on gives smát.
    for (std::size_t k = 0; k <= std::min(longest_, form.size()); ++k) {
        auto rules = by_ending_.find(form.substr(form.size() - k));
        if (rules == by_ending_.end())
            continue;
        for (const auto& [flag, rule] : rules->second) {
            std::u32string root = form.substr(0, form.size() - k) + rule->strip;
            auto flags = flags_.find(root);
            // Undoing a rule gives only a possible root. It counts when hunspell has it as an
            // infinitive, it carries the rule's flag and the rule's condition holds for it.
            if (flags != flags_.end() && flags->second.find(flag) != std::u32string::npos &&
                suffix_applies(*rule, root))
                add_unique(verbs, root);
        }
    }
    return verbs;
}

std::vector<std::string> verb_headwords(const std::vector<Line>& lines)
{
    std::vector<std::string> verbs;
    // Drops repeats only where they stand together; the constructor puts the verbs in a set, so
    // later ones do no harm there.
    for (const Line& line : lines)
        if (!line.headword.empty() && (line.english.starts_with("to ") || line.english.find("; to ") != std::string::npos) &&
            (verbs.empty() || verbs.back() != line.headword))
            verbs.push_back(line.headword);
    return verbs;
}

DerivedWords::DerivedWords(const HunspellDictionary& hunspell, const std::vector<std::string>& verbs)
    : verbs_of_form_(hunspell)
{
    for (const std::string& verb : verbs)
        if (std::optional<std::u32string> text = decode_utf8(verb); text && infinitive(*text))
            verbs_.insert(*text);
    Forms forms;
    for (const DicWord& word : hunspell.words) {
        if (word.flags.empty() || !verbs_.contains(word.word))
            continue;
        // Emptied for each root, since the tests below ask which forms one verb has, and all of
        // them must be in before the first test.
        forms.clear();
        expand_word(hunspell.affixes, word, [&](const std::u32string& form) { forms.insert(form); });
        for (const std::u32string& form : forms) {
            if (negated_form(form, forms))
                continue;
            if (short_passive(form, forms)) {
                add_unique(passive_[form], word.word);
                with_passive_.insert(word.word);
            }
            if (third_plural(form))
                add_unique(present_[form], word.word);
        }
    }
}

std::vector<DerivedWords::Candidate> DerivedWords::candidates(const std::u32string& root) const
{
    std::vector<Candidate> found;
    // Five letters at least, so the cuts below cannot run past the start of the word.
    if (root.size() < 5 || lower_letter(root[0]) != root[0])
        return found;
    auto add = [&](const std::u32string& form, const Keys& keys, Derivation derivation) {
        // The form as it stands goes before the one without ne-, so a verb that itself begins with
        // ne- is found before a negated reading.
        found.push_back({form, &keys, derivation, false});
        if (form.starts_with(U"ne"))
            found.push_back({form.substr(2), &keys, derivation, true});
    };
    std::u32string stem = root.substr(0, root.size() - 1);
    // dělající loses í, then c, and leaves dělají.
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
    // hraný gives hran first, then hrán.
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
        // One verb outside the dictionary is enough to give the word up. Returning here also keeps
        // a doubtful word from the looser rules below.
        for (const std::u32string& verb : verbs_of_form_.of(c.form))
            if (!verbs_.contains(verb))
                return {};
        std::vector<DerivedFrom> found;
        for (const std::u32string& verb : at->second)
            found.push_back({encode_utf8(verb), c.derivation, c.negated});
        return found;
    }
    if (std::vector<DerivedFrom> found = noun_without_passive(root.word); !found.empty())
        return found;
    return able_adjective(root.word);
}

namespace {

// The verbal noun's ending and the infinitive's in its place: bývání of
// bývat, ležení of ležet, mizení of mizet, hledění of hledět, dbaní of
// dbát, blednutí of blednout. No consonant is changed back (chození of
// chodit is not guessed).
struct NounOfVerb {
    std::u32string_view noun;
    std::u32string_view verb;
};
// An ending may have several rows, and each is tried: ležení gives ležit and ležet, and those
// hunspell lacks are passed over.
constexpr NounOfVerb nouns_of_verbs[] = {
    {U"ání", U"at"}, {U"aní", U"át"}, {U"ení", U"it"}, {U"ení", U"et"},
    {U"ění", U"it"}, {U"ění", U"ět"}, {U"nutí", U"nout"},
};

}  // namespace

// spustitelný: spustit.
std::vector<DerivedFrom> DerivedWords::able_adjective(const std::u32string& root) const
{
    constexpr std::u32string_view ending = U"telný";
    if (root.size() < ending.size() + 3 || !root.ends_with(ending) || lower_letter(root[0]) != root[0])
        return {};
    // A ne- that belongs to the verb is no negation. nespustitelný is negated when nespustit is
    // not among the verbs, and the cut then leaves spusti, to which t is added.
    bool negated = root.starts_with(U"ne") && !verbs_.contains(root.substr(0, root.size() - ending.size()) + U"t");
    std::u32string verb = root.substr(negated ? 2 : 0, root.size() - ending.size() - (negated ? 2 : 0)) + U"t";
    if (!verbs_.contains(verb))
        return {};
    return {{encode_utf8(verb), Derivation::adjective, negated}};
}

std::vector<DerivedFrom> DerivedWords::noun_without_passive(const std::u32string& root) const
{
    // The word is read whole first; ne- is taken off only when that reading finds no verb.
    for (bool negated : {false, true}) {
        if (negated && !root.starts_with(U"ne"))
            break;
        std::u32string noun = negated ? root.substr(2) : root;
        std::vector<DerivedFrom> found;
        for (const NounOfVerb& n : nouns_of_verbs) {
            if (noun.size() < n.noun.size() + 2 || !noun.ends_with(n.noun))
                continue;
            std::u32string verb = noun.substr(0, noun.size() - n.noun.size()) + std::u32string(n.verb);
            if (!verbs_of_form_.verb(verb))
                continue;
            // A single match that the dictionary lacks, or that has a passive, rejects the word,
            // even if an earlier row had found a good verb.
            if (!verbs_.contains(verb) || with_passive_.contains(verb))
                return {};
            found.push_back({encode_utf8(verb), Derivation::verbal_noun, negated});
        }
        if (!found.empty())
            return found;
    }
    return {};
}

}  // namespace vt::mkdic
