#include "mkdic/forms_table.h"

#include "platform/charset.h"
#include "dictionary/word.h"
#include "mkdic/affix_expander.h"
#include "mkdic/derived_words.h"
#include "mkdic/interned_texts.h"
#include "mkdic/own_roots.h"
#include "mkdic/tsv_source.h"
#include "mkdic/utf8.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <span>
#include <unordered_map>
#include <stdexcept>

namespace vt::mkdic {

std::vector<IrregularForms> read_irregular_forms(std::istream& in)
{
    std::vector<IrregularForms> list;
    std::string line;
    // Blank and comment lines are counted too, so the number in an error is the line's place in
    // the file.
    for (long number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A comment needs its '#' in the first column; after a blank it is read as an ordinary
        // line.
        if (line.find_first_not_of(" \t") == std::string::npos || line.starts_with("#"))
            continue;
        // The whole line is checked at once, so the headword and forms cut from it at ASCII blanks
        // are valid UTF-8 as well.
        if (!decode_utf8(line))
            throw SourceError(number, "not valid UTF-8");
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            throw SourceError(number, "no headword and TAB before the forms");
        IrregularForms item{line.substr(0, tab), {}};
        std::size_t p = tab + 1;
        // Splits at each blank or TAB and skips the empty pieces: "a", two spaces and "b" give the
        // two forms "a" and "b". At the last form p becomes size + 1, which ends the loop.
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

// Judges by the first character alone: it is a capital when lowering changes it. Text that does
// not decode counts as having none.
bool starts_with_capital(std::string_view text)
{
    char32_t first;
    return utf8_decode(text, first) && lower_letter(first) != first;
}

// The places of a list in groups by a number each place has (none: in no
// group), in the order of the list.
class Groups {
public:
    Groups() = default;
    Groups(std::size_t groups, const std::vector<std::uint32_t>& group_of) : first_(groups + 1, 0)
    {
        for (std::uint32_t group : group_of)
            if (group != InternedTexts::none)
                ++first_[group + 1];
        for (std::size_t g = 1; g < first_.size(); ++g)
            first_[g] += first_[g - 1];
        std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
        places_.resize(first_.back());
        for (std::size_t i = 0; i < group_of.size(); ++i)
            if (group_of[i] != InternedTexts::none)
                places_[next[group_of[i]]++] = static_cast<std::uint32_t>(i);
    }

    std::span<const std::uint32_t> members(std::uint32_t group) const
    {
        return std::span<const std::uint32_t>(places_).subspan(first_[group], first_[group + 1] - first_[group]);
    }

private:
    std::vector<std::uint32_t> first_;
    std::vector<std::uint32_t> places_;
};

// The dictionary's headwords by their lowered spelling; a word of a list
// is a form of the headword spelt as it is, or of it with "se" or "si".
// A headword is named by its first place in the list, and its texts are
// kept once each: the list may hold a million.
class Headwords {
public:
    explicit Headwords(const std::vector<std::string_view>& headwords)
        : list_(headwords), lowered_of_(headwords.size()), folded_of_(headwords.size(), InternedTexts::none)
    {
        for (std::size_t i = 0; i < headwords.size(); ++i)
            lowered_of_[i] = lowered_.add(lower_utf8(headwords[i]));
        std::vector<std::uint32_t> first_place = lowered_of_;
        Groups all(lowered_.size(), lowered_of_);
        std::vector<std::uint32_t> kept;
        for (std::uint32_t group = 0; group < lowered_.size(); ++group) {
            kept.clear();
            for (std::uint32_t i : all.members(group)) {
                if (std::any_of(kept.begin(), kept.end(), [&](std::uint32_t k) { return list_[k] == list_[i]; }))
                    first_place[i] = InternedTexts::none;
                else
                    kept.push_back(i);
            }
        }
        by_lowered_ = Groups(lowered_.size(), first_place);
        for (std::size_t i = 0; i < headwords.size(); ++i)
            if (first_place[i] != InternedTexts::none)
                if (std::optional<std::u32string> text = decode_utf8(headwords[i]))
                    if (std::optional<std::string> folded = keyboard_folded(*text))
                        folded_of_[i] = folded_.add(*folded);
        by_folded_ = Groups(folded_.size(), folded_of_);
    }

    // A headword of the index lowered.
    std::string_view lowered(const std::string_view* headword) const { return lowered_[lowered_of_[place(headword)]]; }

    // A headword's search word; empty when it has none.
    std::string_view folded(const std::string_view* headword) const
    {
        InternedTexts::Id id = folded_of_[place(headword)];
        return id == InternedTexts::none ? std::string_view() : folded_[id];
    }

    // The headword spelt just so, or null.
    const std::string_view* spelt(const std::string& headword) const
    {
        InternedTexts::Id group = lowered_.find(lower_utf8(headword));
        if (group == InternedTexts::none)
            return nullptr;
        for (std::uint32_t i : by_lowered_.members(group))
            if (list_[i] == headword)
                return &list_[i];
        return nullptr;
    }

    // The headwords whose search word is folded.
    std::vector<const std::string_view*> of_folded(const std::string& folded) const
    {
        std::vector<const std::string_view*> found;
        InternedTexts::Id group = folded_.find(folded);
        if (group != InternedTexts::none)
            for (std::uint32_t i : by_folded_.members(group))
                found.push_back(&list_[i]);
        return found;
    }

    // A name (Do, a surname) gives no forms to a word (do). A word gives
    // them to a headword of its own case, or when the dictionary has none,
    // to the headword with a capital (leden for Leden).
    std::vector<const std::string_view*> of_word(const std::string& word) const
    {
        std::vector<const std::string_view*> found;
        std::string lowered = lower_utf8(word);
        bool name = starts_with_capital(word);
        for (const char* reflexive : {"", " se", " si"}) {
            InternedTexts::Id group = lowered_.find(lowered + reflexive);
            if (group == InternedTexts::none)
                continue;
            std::span<const std::uint32_t> same = by_lowered_.members(group);
            auto same_case = [&](std::uint32_t i) { return starts_with_capital(list_[i]) == name; };
            bool any_same = std::any_of(same.begin(), same.end(), same_case);
            for (std::uint32_t i : same)
                if (same_case(i) || (!name && !any_same))
                    found.push_back(&list_[i]);
        }
        return found;
    }

private:
    std::size_t place(const std::string_view* headword) const { return static_cast<std::size_t>(headword - list_.data()); }

    const std::vector<std::string_view>& list_;
    InternedTexts lowered_;
    std::vector<std::uint32_t> lowered_of_;
    Groups by_lowered_;
    InternedTexts folded_;
    std::vector<std::uint32_t> folded_of_;
    Groups by_folded_;
};

// One link before the table is made: a form and a headword it is a form of.
struct Link {
    std::string_view form;  // lowered UTF-8
    const std::string_view* headword;
    bool negated;
    Derivation derivation = Derivation::none;
};

// The links gathered, their forms one after the other in one buffer (a form
// given again at once kept once): there may be millions, and a string each
// would cost several times their bytes. A link read back holds a view of
// the buffer, good until the next push_back.
class Links {
public:
    void push_back(const Link& link)
    {
        if (ends_.empty() || form(ends_.size() - 1) != link.form) {
            if (bytes_.size() + link.form.size() >= UINT32_MAX)
                throw std::length_error("forms: more than 4 GiB of forms");
            bytes_ += link.form;
            ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
        }
        links_.push_back({static_cast<std::uint32_t>(ends_.size() - 1), link.headword, link.negated, link.derivation});
    }
    std::size_t size() const { return links_.size(); }
    Link operator[](std::size_t i) const
    {
        const Held& held = links_[i];
        return {form(held.form), held.headword, held.negated, held.derivation};
    }

private:
    struct Held {
        std::uint32_t form;
        const std::string_view* headword;
        bool negated;
        Derivation derivation;
    };
    std::string_view form(std::size_t i) const
    {
        std::uint32_t start = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(start, ends_[i] - start);
    }

    std::string bytes_;
    std::vector<std::uint32_t> ends_;
    std::vector<Held> links_;
};

// ne- and another form of the same word (nemá of má, nejsem of jsem), or
// the superlative nejne- of nej- (nejnemilejší of nejmilejší).
// The forms of one word, to be looked up among them: a word has a few
// hundred at most, and a hash set of them cost more than the expansion.
class KnownForms {
public:
    explicit KnownForms(const std::vector<std::u32string>& forms) : sorted_(forms.begin(), forms.end())
    {
        std::sort(sorted_.begin(), sorted_.end());
    }
    bool contains(std::u32string_view form) const { return std::binary_search(sorted_.begin(), sorted_.end(), form); }

private:
    std::vector<std::u32string_view> sorted_;
};

bool negation(const std::u32string& form, const KnownForms& forms)
{
    if (form.starts_with(U"nejne") && forms.contains(U"nej" + form.substr(5)))
        return true;
    return form.starts_with(U"ne") && forms.contains(std::u32string_view(form).substr(2));
}

// The irregular list writes a negation that is no ne- and another form
// (není of být) with ne- all the same; nej- there is a superlative
// (nejlepší), and a headword's own ne- none (nesu of nést).
bool listed_negation(const std::u32string& form, std::string_view headword)
{
    return form.starts_with(U"ne") && !form.starts_with(U"nej") && !headword.starts_with("ne");
}

// The headword a form belongs to instead of its root's, if any.
using OwnHeadword = std::function<const std::string_view*(const std::u32string& form)>;

void add_forms(Links& links, const std::vector<std::u32string>& forms,
               const std::vector<const std::string_view*>& of, std::string_view listed_under = {},
               const OwnHeadword& own = {})
{
    KnownForms known(forms);
    for (const std::u32string& form : forms) {
        bool negated = negation(form, known) || (!listed_under.empty() && listed_negation(form, listed_under));
        std::string lowered = lower_utf8(encode_utf8(form));
        if (const std::string_view* headword = own ? own(negated ? form.substr(2) : form) : nullptr) {
            links.push_back({lowered, headword, negated});
            continue;
        }
        for (const std::string_view* headword : of)
            links.push_back({lowered, headword, negated});
    }
}

// hunspell-cs gives an adjective the forms of its -ost noun (možný:
// možnost, možnosti, možností): they lead to the noun where the dictionary
// has it, which means what they mean.
constexpr std::u32string_view ost_endings[] = {U"ost", U"osti", U"ostí", U"ostem", U"ostech", U"ostmi"};

const std::string_view* ost_noun(const Headwords& index, const std::u32string& form)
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
void add_derived_forms(Links& links, const Headwords& index, const DicWord& root,
                       const std::vector<std::u32string>& forms, const DerivedFrom& from)
{
    KnownForms known(forms);
    std::vector<const std::string_view*> negative = index.of_word(encode_utf8(U"ne" + root.word));
    for (const std::u32string& form : forms) {
        if (ost_noun_form(form))
            continue;
        std::string lowered = lower_utf8(encode_utf8(form));
        bool negated = negation(form, known);
        if (negated && !negative.empty()) {
            for (const std::string_view* headword : negative)
                links.push_back({lowered, headword, false});
            continue;
        }
        if (const std::string_view* verb = index.spelt(from.verb))
            links.push_back({lowered, verb, negated != from.negated, from.derivation});
    }
}


// A form's link once it leads where it belongs.
struct Target {
    const std::string_view* headword;
    bool negated;
    Derivation derivation = Derivation::none;
};

// The rows of the table. The forms come in the order of their bytes, each
// once with all its links, so a form's number is its rank; the texts are
// kept one after the other until the table is made.
class TableBuilder {
public:
    explicit TableBuilder(const Headwords& index) : index_(index) {}

    // Room for about so many rows, so that their vector does not grow to
    // twice what it needs.
    void reserve(std::size_t rows) { rows_.reserve(rows); }

    // The form the links added next are of, and its search word.
    void start_form(std::string_view form, std::string_view folded)
    {
        forms_.push_back(form);
        folded_.push_back(folded);
    }

    void add(Target link)
    {
        if (index_.folded(link.headword) == folded_[folded_.size() - 1])
            return;
        rows_.push_back({static_cast<std::uint32_t>(forms_.size() - 1), link.headword,
                         starts_with_capital(*link.headword), link.negated, link.derivation});
    }

    // A form that leads to a headword both plainly and negated is negated:
    // the plain link comes from a record that names the headword without
    // saying how (není: form of být). A common word's
    // headword comes before a name's (zeny: žena, then Zen).
    std::vector<FormOf> sorted() &&
    {
        std::vector<std::uint32_t> folded_rank = folded_.ranks();
        auto key = [&](const Row& r) {
            return std::make_tuple(folded_rank[r.form], r.capital, r.form, std::string_view(*r.headword));
        };
        std::sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
            return key(a) < key(b) ||
                   (key(a) == key(b) && std::make_tuple(!a.negated, a.derivation) < std::make_tuple(!b.negated, b.derivation));
        });
        rows_.erase(std::unique(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) { return key(a) == key(b); }),
                    rows_.end());
        std::vector<FormOf> table;
        table.reserve(rows_.size());
        for (const Row& r : rows_)
            table.push_back(
                {std::string(folded_[r.form]), std::string(forms_[r.form]), std::string(*r.headword), r.negated, r.derivation});
        return table;
    }

private:
    struct Row {
        std::uint32_t form;
        const std::string_view* headword;
        bool capital;  // the headword is a name
        bool negated;
        Derivation derivation;
    };

    class Texts {
    public:
        void push_back(std::string_view text)
        {
            if (bytes_.size() + text.size() >= UINT32_MAX)
                throw std::length_error("forms: more than 4 GiB of forms");
            bytes_ += text;
            ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
        }
        std::size_t size() const { return ends_.size(); }
        std::string_view operator[](std::size_t i) const
        {
            std::uint32_t start = i == 0 ? 0 : ends_[i - 1];
            return std::string_view(bytes_).substr(start, ends_[i] - start);
        }
        // Each text's rank in the order of their bytes, equal texts alike.
        std::vector<std::uint32_t> ranks() const
        {
            std::vector<std::uint32_t> order(size());
            for (std::uint32_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::sort(order.begin(), order.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return (*this)[a] < (*this)[b]; });
            std::vector<std::uint32_t> rank(size());
            for (std::size_t i = 0; i < order.size(); ++i)
                rank[order[i]] = i > 0 && (*this)[order[i]] == (*this)[order[i - 1]] ? rank[order[i - 1]]
                                                                                      : static_cast<std::uint32_t>(i);
            return rank;
        }

    private:
        std::string bytes_;
        std::vector<std::uint32_t> ends_;
    };

    const Headwords& index_;
    Texts forms_;
    Texts folded_;
    std::vector<Row> rows_;
};

using HeadwordSet = std::vector<const std::string_view*>;

// The word itself, or with "se" or "si": mít is no form of mít se.
bool same_word(std::string_view form, std::string_view headword)
{
    if (!headword.starts_with(form))
        return false;
    headword.remove_prefix(form.size());
    return headword.empty() || headword == " se" || headword == " si";
}


// Czech infinitives end in -t, -ti or -ci (mít, péci), a reflexive one
// with se or si after it.
bool infinitive(std::string_view headword)
{
    if (headword.ends_with(" se") || headword.ends_with(" si"))
        headword.remove_suffix(3);
    return headword.ends_with("t") || headword.ends_with("ti") || headword.ends_with("ci");
}

bool holds(const HeadwordSet& set, const std::string_view* headword)
{
    return std::find(set.begin(), set.end(), headword) != set.end();
}

// The headwords each text is a plain form of, each text kept once.
class PlainForms {
public:
    void add(std::string_view form, const std::string_view* headword)
    {
        InternedTexts::Id id = forms_.add(form);
        if (id >= of_.size())
            of_.resize(id + 1);
        if (!holds(of_[id], headword))
            of_[id].push_back(headword);
    }
    // Null when the text is no plain form.
    const HeadwordSet* of(std::string_view form) const
    {
        InternedTexts::Id id = forms_.find(form);
        return id == InternedTexts::none ? nullptr : &of_[id];
    }

private:
    InternedTexts forms_;
    std::vector<HeadwordSet> of_;
};

// Where the links of forms go once every form leads to a headword.
class LinkResolver {
public:
    LinkResolver(const Headwords& index, const Links& links, const std::vector<PointedForm>& pointed,
                 Links& pointer_links)
        : index_(index)
    {
        std::unordered_map<const std::string_view*, std::vector<std::size_t>> forms_of;
        for (std::size_t i = 0; i < links.size(); ++i) {
            Link link = links[i];
            if (!link.negated && link.derivation == Derivation::none &&
                !same_word(link.form, index.lowered(link.headword))) {
                plain_of_.add(link.form, link.headword);
                forms_of[link.headword].push_back(i);
            }
        }
        for (const auto& [headword, forms] : forms_of)
            within_.emplace(headword, headwords_holding(headword, forms, links));
        for (const PointedForm& p : pointed)
            if (const std::string_view* from = index.spelt(p.headword))
                for (const std::string_view* to : pointed_to(*from, p.points_to)) {
                    std::string lowered(index.lowered(from));
                    bool negated = negates(lowered, to);
                    add_unique(points_to_[from], to);
                    if (!negated)
                        plain_of_.add(lowered, to);
                    pointer_links.push_back({lowered, to, negated});
                }
    }

    // The links of one form, all of them, made to lead to headwords. A form
    // that cannot be typed at the prompt gives none.
    void resolve(const std::vector<Link>& links, TableBuilder& table) const
    {
        std::string_view form = links.front().form;
        std::optional<std::u32string> text = decode_utf8(form);
        std::optional<std::string> folded = text ? keyboard_folded(*text) : std::nullopt;
        if (!folded)
            return;
        table.start_form(form, *folded);
        std::vector<Target> redirected;
        HeadwordSet reached;
        for (const Link& link : links) {
            auto pointer = points_to_.find(link.headword);
            if (pointer == points_to_.end()) {
                redirected.push_back({link.headword, link.negated, link.derivation});
            } else {
                for (const std::string_view* to : pointer->second)
                    redirected.push_back({to, link.negated, link.derivation});
            }
            add_unique(reached, redirected.back().headword);
        }
        for (const Target& link : redirected) {
            if (reaches_a_headword_of(link.headword, reached))
                continue;
            table.add(link.negated ? negative_headword(link) : link);
        }
    }

private:
    static void add_unique(HeadwordSet& set, const std::string_view* headword)
    {
        if (!holds(set, headword))
            set.push_back(headword);
    }

    // The headwords whose search word the record names: where the
    // dictionary has several (byt, být), those the headword is a form of.
    HeadwordSet pointed_to(const std::string_view& from, const std::string& folded) const
    {
        HeadwordSet found = index_.of_folded(folded);
        found.erase(std::remove(found.begin(), found.end(), &from), found.end());
        if (found.size() <= 1)
            return found;
        const HeadwordSet* forms = plain_of_.of(index_.lowered(&from));
        HeadwordSet chosen;
        for (const std::string_view* h : found)
            if (forms != nullptr && holds(*forms, h))
                chosen.push_back(h);
        return chosen;
    }

    // A headword whose record points to another is a negated form of it
    // when it is ne- and that one or a form of it (nemá: form of mít).
    bool negates(const std::string& form, const std::string_view* headword) const
    {
        if (!form.starts_with("ne"))
            return false;
        std::string positive = form.substr(2);
        const HeadwordSet* of = plain_of_.of(positive);
        return positive == index_.lowered(headword) || (of != nullptr && holds(*of, headword));
    }

    // The other headwords that headword is a form of and whose forms hold
    // all of its own: uvidím, uvidíš, uvidí are forms of uvidět, so the
    // headword uvidím is one too. Not so mód, a form of móda whose forms
    // (módem) are not all móda's.
    HeadwordSet headwords_holding(const std::string_view* headword, const std::vector<std::size_t>& forms,
                                  const Links& links) const
    {
        HeadwordSet holding;
        const HeadwordSet* of = plain_of_.of(index_.lowered(headword));
        if (of == nullptr)
            return holding;
        for (const std::string_view* other : *of) {
            if (other == headword)
                continue;
            bool all = std::all_of(forms.begin(), forms.end(), [&](std::size_t i) {
                const HeadwordSet* form_of = plain_of_.of(links[i].form);
                return form_of != nullptr && holds(*form_of, other);
            });
            if (all)
                holding.push_back(other);
        }
        return holding;
    }

    // headword is a form of another headword the form reaches: a lone form,
    // with no forms of its own (nemá reaches mít, and má is a form of mít),
    // or one whose forms all belong to that one too (headwords_holding).
    bool reaches_a_headword_of(const std::string_view* headword, const HeadwordSet& reached) const
    {
        if (auto within = within_.find(headword); within != within_.end())
            return std::any_of(within->second.begin(), within->second.end(),
                               [&](const std::string_view* h) { return holds(reached, h); });
        const HeadwordSet* of = plain_of_.of(index_.lowered(headword));
        if (of == nullptr)
            return false;
        return std::any_of(of->begin(), of->end(),
                           [&](const std::string_view* h) { return h != headword && holds(reached, h); });
    }

    // A verb's negation is a form of the verb (nemá of mít), though the
    // dictionary may hold it with a sense of its own (nebýt: but for).
    Target negative_headword(Target link) const
    {
        if (infinitive(*link.headword))
            return link;
        if (const std::string_view* negative = index_.spelt("ne" + std::string(*link.headword)))
            return {negative, false};
        return link;
    }

    const Headwords& index_;
    PlainForms plain_of_;
    std::unordered_map<const std::string_view*, HeadwordSet> points_to_;
    // Headwords with forms of their own, and the others whose forms hold them.
    std::unordered_map<const std::string_view*, HeadwordSet> within_;
};

// The headwords a hunspell root's forms belong to: the lemmas the rules of
// own_roots.h derive, in place of the root's own headword, which is then a
// form too (přivedl: brought, of přivést); otherwise the root's headword, or
// the lemma the irregular list gives for it. forms() expands the root, only
// when the answer needs its forms.
std::vector<const std::string_view*> lemmas_of(const Headwords& index, const OwnRoots& own_roots, const DicWord& word,
                                          const std::function<const std::vector<std::u32string>&()>& forms)
{
    std::vector<const std::string_view*> of;
    auto add = [&](const std::vector<std::string>& lemmas) {
        for (const std::string& lemma : lemmas)
            for (const std::string_view* headword : index.of_word(lemma))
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

std::vector<FormOf> forms_table(const std::vector<std::string_view>& headwords, const HunspellDictionary* hunspell,
                                const std::vector<IrregularForms>& irregular,
                                const std::vector<PointedForm>& pointed, const std::vector<std::string>& verbs)
{
    Headwords index(headwords);
    Links links;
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
            std::vector<const std::string_view*> of = lemmas_of(index, own_roots, word, expand);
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
    TableBuilder table(index);
    {
        Links pointer_links;
        LinkResolver resolver(index, links, pointed, pointer_links);
        auto link_at = [&](std::uint32_t i) {
            return i < links.size() ? links[i] : pointer_links[i - links.size()];
        };
        // The links by form, each form's in the order they came: their
        // numbers are sorted, as the links are many and large.
        std::vector<std::uint32_t> order(links.size() + pointer_links.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            int by_form = link_at(a).form.compare(link_at(b).form);
            return by_form < 0 || (by_form == 0 && a < b);
        });
        table.reserve(order.size());
        std::vector<Link> group;
        for (std::size_t first = 0; first < order.size();) {
            group.clear();
            std::string_view form = link_at(order[first]).form;
            std::size_t last = first;
            for (; last < order.size() && link_at(order[last]).form == form; ++last)
                group.push_back(link_at(order[last]));
            resolver.resolve(group, table);
            first = last;
        }
    }
    links = Links();
    return std::move(table).sorted();
}

std::vector<FormOf> forms_table(const std::vector<std::string>& headwords, const HunspellDictionary* hunspell,
                                const std::vector<IrregularForms>& irregular,
                                const std::vector<PointedForm>& pointed, const std::vector<std::string>& verbs)
{
    return forms_table(std::vector<std::string_view>(headwords.begin(), headwords.end()), hunspell, irregular,
                       pointed, verbs);
}

}  // namespace vt::mkdic
