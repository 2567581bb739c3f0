// The rules of a word's form groups: which headwords a word is a form of,
// and which of the records a headword's search finds are its own.
#pragma once

#include "dictionary/accents_file.h"
#include "dictionary/forms_file.h"
#include "dictionary/side_file_format.h"
#include "dictionary/word.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// A headword a word is a form of, and the search word that finds it (the
// headword as the keyboard folds and lowers it).
struct HeadwordOfForm {
    std::string headword;
    std::string search;
    RecordsAt at;
    bool negated = false;  // the word is a negated form of it (nemá of mít)
    Derivation derivation = Derivation::none;  // a word made from it (zadaný of zadat)
};

// Whether a word was typed with accents (or another letter beyond ASCII):
// then its forms and its records are told apart by their spelling.
bool typed_with_accents(std::string_view typed);

// The headwords word's search word is a form of, in the forms file's order,
// each once, leaving out the one whose entries the word finds itself. A
// word typed with accents (its UTF-8 known) keeps only the headwords of
// forms spelled just so (ženy: žena, not zen; dům: not duma, whose form is
// dum); one from the prompt, known only folded, keeps them all. A
// headword that is not UTF-8, or holds a control or a character no key
// types, is passed over.
// Of the headwords without a place (which the compiler always gives), only
// so many are kept: each costs a search of the whole dictionary.
inline constexpr int unplaced_headwords_limit = 8;
std::vector<HeadwordOfForm> headwords_of_form(const FormsFile& forms, const Word& word);

// Whether the record at place, found by a headword's search word, is that
// headword's own: with the accents known, být's records and not byt's,
// which share their folded Czech part; without them, every record is.
bool record_of_headword(const AccentsFile* accents, const char* record, std::int32_t place,
                        std::string_view headword);

}  // namespace vt
