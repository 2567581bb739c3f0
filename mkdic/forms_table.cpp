#include "mkdic/forms_table.h"

#include "platform/charset.h"
#include "dictionary/word.h"
#include "mkdic/affix_expander.h"
#include "mkdic/derived_words.h"
#include "mkdic/own_roots.h"
#include "mkdic/tsv_source.h"
#include "mkdic/utf8.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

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
    std::string folded = search_word_of(encode_utf8(text));
    if (folded.empty())
        return std::nullopt;
    return folded;
}

namespace {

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
        for (const auto& [lowered, same] : by_lowered_)
            for (const std::string& headword : same) {
                lowered_[&headword] = &lowered;
                if (std::optional<std::u32string> text = decode_utf8(headword))
                    if (std::optional<std::string> folded = keyboard_folded(*text))
                        by_folded_[*folded].push_back(&headword);
            }
    }

    // A headword of the index lowered.
    const std::string& lowered(const std::string* headword) const { return *lowered_.at(headword); }

    // The headword spelt just so, or null.
    const std::string* spelt(const std::string& headword) const
    {
        auto it = by_lowered_.find(lower_utf8(headword));
        if (it == by_lowered_.end())
            return nullptr;
        auto same = std::find(it->second.begin(), it->second.end(), headword);
        return same == it->second.end() ? nullptr : &*same;
    }

    // The headwords whose search word is folded.
    std::vector<const std::string*> of_folded(const std::string& folded) const
    {
        auto it = by_folded_.find(folded);
        return it == by_folded_.end() ? std::vector<const std::string*>() : it->second;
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
    std::unordered_map<std::string, std::vector<const std::string*>> by_folded_;
    std::unordered_map<const std::string*, const std::string*> lowered_;
};

// One link before the table is made: a form and a headword it is a form of.
struct Link {
    std::string form;  // lowered UTF-8
    const std::string* headword;
    bool negated;
    Derivation derivation = Derivation::none;
};

// ne- and another form of the same word (nemá of má, nejsem of jsem), or
// the superlative nejne- of nej- (nejnemilejší of nejmilejší).
bool negation(const std::u32string& form, const std::unordered_set<std::u32string>& forms)
{
    if (form.starts_with(U"nejne") && forms.contains(U"nej" + form.substr(5)))
        return true;
    return form.starts_with(U"ne") && forms.contains(form.substr(2));
}

// The irregular list writes a negation that is no ne- and another form
// (není of být) with ne- all the same; nej- there is a superlative
// (nejlepší), and a headword's own ne- none (nesu of nést).
bool listed_negation(const std::u32string& form, std::string_view headword)
{
    return form.starts_with(U"ne") && !form.starts_with(U"nej") && !headword.starts_with("ne");
}

// The headword a form belongs to instead of its root's, if any.
using OwnHeadword = std::function<const std::string*(const std::u32string& form)>;

void add_forms(std::vector<Link>& links, const std::vector<std::u32string>& forms,
               const std::vector<const std::string*>& of, std::string_view listed_under = {},
               const OwnHeadword& own = {})
{
    std::unordered_set<std::u32string> known(forms.begin(), forms.end());
    for (const std::u32string& form : forms) {
        bool negated = negation(form, known) || (!listed_under.empty() && listed_negation(form, listed_under));
        std::string lowered = lower_utf8(encode_utf8(form));
        if (const std::string* headword = own ? own(negated ? form.substr(2) : form) : nullptr) {
            links.push_back({lowered, headword, negated});
            continue;
        }
        for (const std::string* headword : of)
            links.push_back({lowered, headword, negated});
    }
}

// hunspell-cs gives an adjective the forms of its -ost noun (možný:
// možnost, možnosti, možností): they lead to the noun where the dictionary
// has it, which means what they mean.
constexpr std::u32string_view ost_endings[] = {U"ost", U"osti", U"ostí", U"ostem", U"ostech", U"ostmi"};

const std::string* ost_noun(const Headwords& index, const std::u32string& form)
{
    for (std::u32string_view ending : ost_endings)
        if (form.size() > ending.size() + 1 && form.ends_with(ending))
            return index.spelt(encode_utf8(form.substr(0, form.size() - ending.size()) + U"ost"));
    return nullptr;
}

bool ost_noun_form(const std::u32string& form)
{
    return std::any_of(std::begin(ost_endings), std::end(ost_endings),
                       [&](std::u32string_view ending) { return form.ends_with(ending); });
}

// The forms of a word made from a verb (zadaný, derived_words.h) lead to the
// verb, marked, but for its -ost noun, which is no participle
// (připravenost), and its ne- forms where the dictionary has the ne- word
// (nečekaného to nečekaný).
void add_derived_forms(std::vector<Link>& links, const Headwords& index, const DicWord& root,
                       const std::vector<std::u32string>& forms, const DerivedFrom& from)
{
    std::unordered_set<std::u32string> known(forms.begin(), forms.end());
    std::vector<const std::string*> negative = index.of_word(encode_utf8(U"ne" + root.word));
    for (const std::u32string& form : forms) {
        if (ost_noun_form(form))
            continue;
        std::string lowered = lower_utf8(encode_utf8(form));
        bool negated = negation(form, known);
        if (negated && !negative.empty()) {
            for (const std::string* headword : negative)
                links.push_back({lowered, headword, false});
            continue;
        }
        if (const std::string* verb = index.spelt(from.verb))
            links.push_back({lowered, verb, negated != from.negated, from.derivation});
    }
}

class TableBuilder {
public:
    void add(const Link& link)
    {
        std::optional<std::u32string> form = decode_utf8(link.form);
        std::optional<std::string> folded = form ? keyboard_folded(*form) : std::nullopt;
        if (!folded)
            return;
        std::optional<std::u32string> head = decode_utf8(*link.headword);
        if (head && keyboard_folded(*head) == folded)
            return;
        table_.push_back({std::move(*folded), link.form, *link.headword, link.negated, link.derivation});
    }

    // A form that leads to a headword both plainly and negated is negated:
    // the plain link comes from a record that names the headword without
    // saying how (není: form of být). A common word's
    // headword comes before a name's (zeny: žena, then Zen).
    std::vector<FormOf> sorted() &&
    {
        auto key = [](const FormOf& f) {
            return std::make_tuple(std::string_view(f.folded), starts_with_capital(f.headword),
                                   std::string_view(f.form), std::string_view(f.headword));
        };
        std::sort(table_.begin(), table_.end(), [&](const FormOf& a, const FormOf& b) {
            return key(a) < key(b) ||
                   (key(a) == key(b) && std::make_tuple(!a.negated, a.derivation) < std::make_tuple(!b.negated, b.derivation));
        });
        table_.erase(std::unique(table_.begin(), table_.end(),
                                 [&](const FormOf& a, const FormOf& b) { return key(a) == key(b); }),
                     table_.end());
        return std::move(table_);
    }

private:
    std::vector<FormOf> table_;
};

using HeadwordSet = std::vector<const std::string*>;

// The word itself, or with "se" or "si": mít is no form of mít se.
bool same_word(const std::string& form, const std::string& headword)
{
    return headword == form || headword == form + " se" || headword == form + " si";
}

// Czech infinitives end in -t, -ti or -ci (mít, péci), a reflexive one
// with se or si after it.
bool infinitive(std::string_view headword)
{
    if (headword.ends_with(" se") || headword.ends_with(" si"))
        headword.remove_suffix(3);
    return headword.ends_with("t") || headword.ends_with("ti") || headword.ends_with("ci");
}

bool holds(const HeadwordSet& set, const std::string* headword)
{
    return std::find(set.begin(), set.end(), headword) != set.end();
}

// Where the links of forms go once every form leads to a headword.
class LinkResolver {
public:
    LinkResolver(const Headwords& index, const std::vector<Link>& links, const std::vector<PointedForm>& pointed,
                 std::vector<Link>& pointer_links)
        : index_(index)
    {
        std::unordered_map<const std::string*, std::vector<std::size_t>> forms_of;
        for (std::size_t i = 0; i < links.size(); ++i) {
            const Link& link = links[i];
            if (!link.negated && link.derivation == Derivation::none &&
                !same_word(link.form, index.lowered(link.headword))) {
                add_unique(plain_of_[link.form], link.headword);
                forms_of[link.headword].push_back(i);
            }
        }
        for (const auto& [headword, forms] : forms_of)
            within_.emplace(headword, headwords_holding(headword, forms, links));
        for (const PointedForm& p : pointed)
            if (const std::string* from = index.spelt(p.headword))
                for (const std::string* to : pointed_to(*from, p.points_to)) {
                    bool negated = negates(index.lowered(from), to);
                    add_unique(points_to_[from], to);
                    if (!negated)
                        add_unique(plain_of_[index.lowered(from)], to);
                    pointer_links.push_back({index.lowered(from), to, negated});
                }
    }

    // The links of one form, all of them, made to lead to headwords.
    void resolve(std::vector<Link>::const_iterator first, std::vector<Link>::const_iterator last,
                 TableBuilder& table) const
    {
        std::vector<Link> redirected;
        HeadwordSet reached;
        for (auto link = first; link != last; ++link) {
            auto pointer = points_to_.find(link->headword);
            if (pointer == points_to_.end()) {
                redirected.push_back(*link);
            } else {
                for (const std::string* to : pointer->second)
                    redirected.push_back({link->form, to, link->negated, link->derivation});
            }
            add_unique(reached, redirected.back().headword);
        }
        for (const Link& link : redirected) {
            if (reaches_a_headword_of(link.headword, reached))
                continue;
            table.add(link.negated ? negative_headword(link) : link);
        }
    }

private:
    static void add_unique(HeadwordSet& set, const std::string* headword)
    {
        if (!holds(set, headword))
            set.push_back(headword);
    }

    // The headwords whose search word the record names: where the
    // dictionary has several (byt, být), those the headword is a form of.
    HeadwordSet pointed_to(const std::string& from, const std::string& folded) const
    {
        HeadwordSet found = index_.of_folded(folded);
        found.erase(std::remove(found.begin(), found.end(), &from), found.end());
        if (found.size() <= 1)
            return found;
        auto forms = plain_of_.find(index_.lowered(&from));
        HeadwordSet chosen;
        for (const std::string* h : found)
            if (forms != plain_of_.end() && holds(forms->second, h))
                chosen.push_back(h);
        return chosen;
    }

    // A headword whose record points to another is a negated form of it
    // when it is ne- and that one or a form of it (nemá: form of mít).
    bool negates(const std::string& form, const std::string* headword) const
    {
        if (!form.starts_with("ne"))
            return false;
        std::string positive = form.substr(2);
        auto of = plain_of_.find(positive);
        return positive == index_.lowered(headword) || (of != plain_of_.end() && holds(of->second, headword));
    }

    // The other headwords that headword is a form of and whose forms hold
    // all of its own: uvidím, uvidíš, uvidí are forms of uvidět, so the
    // headword uvidím is one too. Not so mód, a form of móda whose forms
    // (módem) are not all móda's.
    HeadwordSet headwords_holding(const std::string* headword, const std::vector<std::size_t>& forms,
                                  const std::vector<Link>& links) const
    {
        HeadwordSet holding;
        auto of = plain_of_.find(index_.lowered(headword));
        if (of == plain_of_.end())
            return holding;
        for (const std::string* other : of->second) {
            if (other == headword)
                continue;
            bool all = std::all_of(forms.begin(), forms.end(), [&](std::size_t i) {
                auto form_of = plain_of_.find(links[i].form);
                return form_of != plain_of_.end() && holds(form_of->second, other);
            });
            if (all)
                holding.push_back(other);
        }
        return holding;
    }

    // headword is a form of another headword the form reaches: a lone form,
    // with no forms of its own (nemá reaches mít, and má is a form of mít),
    // or one whose forms all belong to that one too (headwords_holding).
    bool reaches_a_headword_of(const std::string* headword, const HeadwordSet& reached) const
    {
        if (auto within = within_.find(headword); within != within_.end())
            return std::any_of(within->second.begin(), within->second.end(),
                               [&](const std::string* h) { return holds(reached, h); });
        auto of = plain_of_.find(index_.lowered(headword));
        if (of == plain_of_.end())
            return false;
        return std::any_of(of->second.begin(), of->second.end(),
                           [&](const std::string* h) { return h != headword && holds(reached, h); });
    }

    // A verb's negation is a form of the verb (nemá of mít), though the
    // dictionary may hold it with a sense of its own (nebýt: but for).
    Link negative_headword(const Link& link) const
    {
        if (infinitive(*link.headword))
            return link;
        if (const std::string* negative = index_.spelt("ne" + *link.headword))
            return {link.form, negative, false};
        return link;
    }

    const Headwords& index_;
    std::unordered_map<std::string, HeadwordSet> plain_of_;
    std::unordered_map<const std::string*, HeadwordSet> points_to_;
    // Headwords with forms of their own, and the others whose forms hold them.
    std::unordered_map<const std::string*, HeadwordSet> within_;
};

// The headwords a hunspell root's forms belong to: the lemmas the rules of
// own_roots.h derive, in place of the root's own headword, which is then a
// form too (přivedl: brought, of přivést); otherwise the root's headword, or
// the lemma the irregular list gives for it. forms() expands the root, only
// when the answer needs its forms.
std::vector<const std::string*> lemmas_of(const Headwords& index, const OwnRoots& own_roots, const DicWord& word,
                                          const std::function<const std::vector<std::u32string>&()>& forms)
{
    std::vector<const std::string*> of;
    auto add = [&](const std::vector<std::string>& lemmas) {
        for (const std::string& lemma : lemmas)
            for (const std::string* headword : index.of_word(lemma))
                if (std::find(of.begin(), of.end(), headword) == of.end())
                    of.push_back(headword);
    };
    add(own_roots.derived(word));
    if (!of.empty())
        return of;
    std::vector<std::string> listed = own_roots.listed(word);
    of = index.of_word(encode_utf8(word.word));
    if (!of.empty() && listed.size() == 1 && own_roots.all_listed(forms(), listed.front()))
        of.clear();
    if (of.empty())
        add(listed);
    return of;
}

}  // namespace

std::vector<FormOf> forms_table(const std::vector<std::string>& headwords, const HunspellDictionary* hunspell,
                                const std::vector<IrregularForms>& irregular,
                                const std::vector<PointedForm>& pointed, const std::vector<std::string>& verbs)
{
    Headwords index(headwords);
    std::vector<Link> links;
    if (hunspell != nullptr) {
        OwnRoots own_roots(irregular, *hunspell);
        DerivedWords derived(*hunspell, verbs);
        std::vector<std::u32string> forms;
        for (const DicWord& word : hunspell->words) {
            bool expanded = false;
            auto expand = [&]() -> const std::vector<std::u32string>& {
                if (!expanded) {
                    forms.clear();
                    expand_word(hunspell->affixes, word, [&](const std::u32string& form) { forms.push_back(form); });
                    expanded = true;
                }
                return forms;
            };
            std::vector<const std::string*> of = lemmas_of(index, own_roots, word, expand);
            if (!of.empty())
                add_forms(links, expand(), of, {}, [&](const std::u32string& form) { return ost_noun(index, form); });
            else
                for (const DerivedFrom& from : derived.of(word))
                    add_derived_forms(links, index, word, expand(), from);
            if (links.size() > forms_table_limit)
                throw HunspellError("more than " + std::to_string(forms_table_limit) +
                                    " links from forms to headwords: the affix file gives far more forms than any "
                                    "Czech list");
        }
    }
    for (const IrregularForms& item : irregular) {
        std::vector<std::u32string> forms;
        if (std::optional<std::u32string> head = decode_utf8(item.headword))
            forms.push_back(*head);
        for (const std::string& form : item.forms)
            if (std::optional<std::u32string> text = decode_utf8(form))
                forms.push_back(*text);
        add_forms(links, forms, index.of_word(item.headword), item.headword);
    }
    std::vector<Link> pointer_links;
    LinkResolver resolver(index, links, pointed, pointer_links);
    links.insert(links.end(), pointer_links.begin(), pointer_links.end());
    std::stable_sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.form < b.form; });
    TableBuilder table;
    for (auto first = links.begin(); first != links.end();) {
        auto last = std::find_if(first, links.end(), [&](const Link& l) { return l.form != first->form; });
        resolver.resolve(first, last, table);
        first = last;
    }
    return std::move(table).sorted();
}

}  // namespace vt::mkdic
