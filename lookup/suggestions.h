// The headwords closest to a Czech word that found nothing, for "did you
// mean": one more pass over the dictionary's headwords.
#pragma once

#include "platform/file.h"
#include "dictionary/side_files.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt::lookup {

inline constexpr std::size_t most_suggestions = 5;

// How far a word of this many characters may be from a suggestion: one edit
// up to four letters, two beyond.
int suggestion_reach(std::size_t length);

// The headwords of file within suggestion_reach of word (lowered and
// folded), compared lowered and folded as well: nearest first; among the
// equally near, the word with two neighbouring letters swapped (a slip of
// the fingers), then the one with more senses over all its records, then
// file order. Each once, at most most_suggestions, in UTF-8 as the hit lines
// show them: as spelled where accents (if any) knows the record. Reads file
// from where it stands to its end.
std::vector<std::string> suggest_headwords(File& file, std::string_view word, const AccentsFile* accents);

// The same from the dictionary's index, which holds the headwords by length:
// only those near enough in length are compared, and no record is read.
std::vector<std::string> suggest_headwords(const CzechIndex& index, std::string_view word, const AccentsFile* accents);

}  // namespace vt::lookup
