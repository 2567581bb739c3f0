// The table of inflected forms that goes beside a dictionary: each form,
// folded as the keyboard folds it, with the headwords of that dictionary it
// is a form of. The forms come from a hunspell list whose words are the
// dictionary's headwords ("snaží" from snažit for "snažit se" too), and
// from the list of irregular forms that hunspell keeps as words of their
// own (jsem, šel, psa, lidé).
#pragma once

#include "dictionary/side_file_format.h"
#include "mkdic/hunspell_files.h"

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

// One line of the irregular list: a headword and its forms, UTF-8.
struct IrregularForms {
    std::string headword;
    std::vector<std::string> forms;
};

// "headword TAB form form ...", a line each; empty lines and lines starting
// with '#' are passed over. Throws SourceError (tsv_source.h) at a line
// that is not UTF-8 or has no TAB or no form.
std::vector<IrregularForms> read_irregular_forms(std::istream& in);

// The search word the prompt makes of text typed: each character as the
// keyboard gives it, then A-Z lowered. Nothing when a character has no key
// or the text is empty or longer than a line.
std::optional<std::string> keyboard_folded(std::u32string_view text);

struct FormOf {
    std::string folded;    // the form as the keyboard folds and lowers it
    std::string form;      // the form lowered, with its accents (UTF-8)
    std::string headword;  // as the dictionary's source writes it (UTF-8)
    bool negated = false;  // the form says "not" what the headword says (nemá of mít)
    Derivation derivation = Derivation::none;  // a word made from the headword (zadaný of zadat)
};

// A headword whose own record calls it a form of another ("přítele: friend
// (gen. or acc.; see přítel)"), and the search word of that other one as the
// record names it.
struct PointedForm {
    std::string headword;  // UTF-8
    std::string points_to; // folded and lowered
};

// cs_CZ gives about 4.8 million forms in all; a table is refused past this
// many links from a form to a headword (about 50 bytes each while it is
// built), so that a broken affix file cannot take the machine's memory.
inline constexpr std::size_t forms_table_limit = 20'000'000;

// Sorted by folded form, a common word's headword before a name's, then
// form and headword, each once. A form whose
// folded spelling is its headword's own is left out, as the word finds that
// headword anyway; so is one that cannot be typed at the prompt. hunspell
// may be null.
//
// Each form leads to a headword, never to another form: a link to a
// headword that points to another goes to that one instead, and one to a
// headword that is itself a form of a headword the form reaches anyway is
// left out (obejdou leads to obejít, not to obejdu). A negated form (ne- and
// another form of the same word: nemá of má, nejsem of jsem) leads to the
// ne- headword where the dictionary has one (nepřítele to nepřítel), and
// otherwise to the positive one, marked negated.
//
// A participle or verbal noun that hunspell keeps as a root of its own, and
// the dictionary not as a headword, leads to the verb it is made from
// (derived_words.h), one of verbs, marked with what it is.
// The headwords are views of texts that outlive the call; the table holds
// its own copies.
std::vector<FormOf> forms_table(const std::vector<std::string_view>& headwords, const HunspellDictionary* hunspell,
                                const std::vector<IrregularForms>& irregular,
                                const std::vector<PointedForm>& pointed = {},
                                const std::vector<std::string>& verbs = {});
std::vector<FormOf> forms_table(const std::vector<std::string>& headwords, const HunspellDictionary* hunspell,
                                const std::vector<IrregularForms>& irregular,
                                const std::vector<PointedForm>& pointed = {},
                                const std::vector<std::string>& verbs = {});

}  // namespace vt::mkdic
