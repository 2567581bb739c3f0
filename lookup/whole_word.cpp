#include "lookup/whole_word.h"

#include "dictionary/pointer.h"
#include "platform/charset.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace vt::lookup {

namespace {

// A letter of the PC character set: ASCII or accented Latin.
bool is_letter(char c)
{
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'))
        return true;
    return pc_base_letter(b) != 0;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// A verb's aspect, with its partner or without ("pf.; impf. delat"),
// tells how the Czech verb is used, not which meaning of the English is
// meant. A part of speech does narrow it: FreeDict's "traktor: cat (n)" is
// a Caterpillar, not the animal.
bool grammatical_label(std::string_view label)
{
    for (std::string_view aspect : {"pf.", "impf."})
        if (label == aspect || label.starts_with(std::string(aspect) + "; "))
            return true;
    return false;
}

// The sense with its pointers left out and, when notes is false, its
// grammatical labels; with notes true, every bracket is left out.
std::string core_of(std::string_view sense, bool notes)
{
    std::string core;
    std::vector<Pointer> pointers = pointers_in(sense);
    std::size_t p = 0;
    for (std::size_t i = 0; i < sense.size(); ++i) {
        if (p < pointers.size() && i == pointers[p].open) {
            i = pointers[p++].close;
            continue;
        }
        char c = sense[i];
        char close = c == '(' ? ')' : c == '[' ? ']' : 0;
        std::size_t end = close == 0 ? std::string_view::npos : sense.find(close, i + 1);
        if (end != std::string_view::npos && (notes || grammatical_label(sense.substr(i + 1, end - i - 1)))) {
            i = end;
            continue;
        }
        core += c;
    }
    return std::string(trimmed(core));
}

// "to eat" is the sense "eat".
bool is_sense(std::string_view core, std::string_view text)
{
    return core == text || (core.starts_with("to ") && trimmed(core.substr(3)) == text);
}

// The fit of text in a sense's core, when it stands there as a whole word:
// "eat" at the edge of "to eat out", inside "to eat one's fill".
std::optional<WordFit> fit_in(std::string_view core, std::string_view text)
{
    std::optional<WordFit> best;
    for (std::size_t at = core.find(text); at != std::string_view::npos; at = core.find(text, at + 1)) {
        std::size_t end = at + text.size();
        if ((at > 0 && is_letter(core[at - 1])) || (end < core.size() && is_letter(core[end])))
            continue;
        WordFit fit = at == 0 || end == core.size() ? WordFit::sense_edge : WordFit::inside_sense;
        if (!best || fit < *best)
            best = fit;
    }
    return best;
}

std::optional<WordFit> fit_in_sense(std::string_view sense, std::string_view text)
{
    if (is_sense(core_of(sense, false), text))
        return WordFit::whole_sense;
    std::string bare = core_of(sense, true);
    if (is_sense(bare, text))
        return WordFit::noted_sense;
    std::string_view verb = bare;
    if (verb.starts_with("to "))
        verb.remove_prefix(3);
    std::optional<WordFit> fit = fit_in(verb, text);
    if (!fit)
        fit = fit_in(bare, text);
    // A word inside a note: "to walk (a dog)".
    if (!fit && fit_in(core_of(sense, false), text))
        fit = WordFit::inside_sense;
    return fit;
}

// "to fish", "to fish (impf.)", "fish (v)": FreeDict labels its parts of
// speech.
bool is_verb(std::string_view sense)
{
    return core_of(sense, true).starts_with("to ") || sense.find("(v)") != std::string_view::npos;
}

// A label saying the word is not the plain everyday one: the shipped
// list's "(coll.)", "(diminutive)", "(formal; pf.)", "(literary, form of
// být)"; FreeDict's "[coll]", "[archaic med]" and its Czech "(hovor.)".
bool register_label(std::string_view word, bool square, bool own_only)
{
    static constexpr std::string_view own[] = {"coll.",  "informal", "diminutive", "dim.",  "expr.",     "formal",
                                               "literary", "archaic", "vulg.",     "slang", "pejorative"};
    static constexpr std::string_view freedict[] = {"coll", "slang", "archaic", "vulg", "obsc", "derog",
                                                    "joc",  "lit",   "poet",    "rare", "child", "formal"};
    if (square)
        return !own_only && std::find(std::begin(freedict), std::end(freedict), word) != std::end(freedict);
    return std::find(std::begin(own), std::end(own), word) != std::end(own) || (!own_only && word == "hovor.");
}

// Whether a bracket of sense holds such a label; with own_only, only one of
// the shipped list's.
bool register_labelled(std::string_view sense, bool own_only)
{
    for (std::size_t open = sense.find_first_of("(["); open != std::string_view::npos;
         open = sense.find_first_of("([", open + 1)) {
        bool square = sense[open] == '[';
        std::size_t close = sense.find(square ? ']' : ')', open + 1);
        if (close == std::string_view::npos)
            break;
        std::string_view inside = sense.substr(open + 1, close - open - 1);
        for (std::size_t start = 0; start < inside.size();) {
            std::size_t end = std::min(inside.find_first_of(" ;,", start), inside.size());
            if (register_label(inside.substr(start, end - start), square, own_only))
                return true;
            start = end + 1;
        }
    }
    return false;
}

}  // namespace

std::optional<WordPlace> whole_word_place(std::string_view english, std::string_view text)
{
    std::optional<WordPlace> best;
    // A pointer in any sense makes the record a form's: "šlo: went (neut.);
    // it was about (form of jít)".
    bool form_of = !pointers_in(english).empty();
    std::vector<std::string_view> senses = senses_of(english);
    // The shipped list writes a label that holds for the whole record
    // after its last sense ("pusa: mouth; kiss (coll.)"); FreeDict labels
    // each sense.
    bool record_marked = !senses.empty() && register_labelled(senses.back(), true);
    int number = 0;
    for (std::string_view sense : senses) {
        ++number;
        if (sense.find(text) == std::string_view::npos)
            continue;
        if (std::optional<WordFit> fit = fit_in_sense(sense, text)) {
            WordPlace place{*fit, number, form_of};
            if (!best || place < *best) {
                best = place;
                best->verb = is_verb(sense);
                best->marked = record_marked || register_labelled(sense, false);
                best->attributive = sense.find("(adj.)") != std::string_view::npos;
            }
        }
    }
    return best;
}

}  // namespace vt::lookup
