// The parts of a record's English part that are no plain English: its
// senses, and a form's pointer to its headword, written as a learner's
// dictionary writes it: "river (acc. of reka)", "takes (form of brat)". A
// pointer is no English text: the English search by whole words passes over
// it, and verbatrove-lookup shows its headword as spelled.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vt {

// The senses of a record's English part: the parts between "; " outside
// brackets, so that a bracket holding "; " stays in its sense.
std::vector<std::string_view> senses_of(std::string_view english);

struct Pointer {
    std::size_t open = 0;    // its '('
    std::size_t close = 0;   // its ')'
    std::size_t headword = 0;  // where the headword it names starts
};

// The pointers in english, in order: each a bracket without brackets inside
// whose text ends in " of " and the headword, the word before "of" being
// "form" or a grammatical label ("acc.", "past", "imperative").
std::vector<Pointer> pointers_in(std::string_view english);

// Whether headword (UTF-8) is what the folded text of a record stands for:
// the keyboard's folding of it, both lowered (řeka for reka).
bool folds_to(std::string_view headword, std::string_view folded);

}  // namespace vt
