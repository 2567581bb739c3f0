// Which senses of a Czech word the words formed from it share: krutý's
// "cruel" comes back in krutost's "cruelty", its "hard" and "raw" in none;
// vous's "beard" in vousatý's "bearded", its "hair" in none. A sense that
// the word's family shares is its core meaning; a broad English word that
// FreeDict gives to many Czech words is one the family rarely repeats.
#pragma once

#include <string>
#include <vector>

namespace vt::mkdic {

struct FamilyWord {
    std::string headword;              // UTF-8, as spelled
    std::vector<std::string> english;  // its senses' renderings
};

// For each word and each of its senses, whether the sense is a single
// English word whose start (its first five letters, or all of a shorter
// word's) begins a word of a sense of another word of its family: the
// single-word headwords that start with the word less one final vowel
// (krut- of krutý: krutost, krutě), at least four bytes of it. A start
// shared by more than family_limit headwords is a prefix (pro-, před-),
// not a family, and tells nothing.
std::vector<std::vector<bool>> family_senses(const std::vector<FamilyWord>& words);

inline constexpr std::size_t family_limit = 40;

}  // namespace vt::mkdic
