// How central each sense is to its Czech headword, from what FreeDict itself
// tells: an obscene, vulgar or derogatory sense after all the others, a
// sense without a field label before a labelled one ([gen] is none), a
// single word before a phrase (a hyphened compound is one: chicken-hearted,
// and so is the plural of another sense: villages beside village),
// one that the headword's family shares before one it does not
// (word_family.h), and within each of these the heavier first, FreeDict's
// order between equals. A sense's weight
// is the number of FreeDict entries that gave it, times the square root of
// the number of FreeDict's English headwords that hold its word (an
// everyday English word stands in many headwords: time, water, go; a rare
// one in few: twelvemonth, aqua, wend), times one more than its support:
// the Czech words its English translates to that the headword's other
// senses translate to as well. A word's core meaning has near synonyms
// among its senses (vada: fault, defect and error share chyba and závada),
// a stray one has none (vada: vice). Graded English word lists, where given,
// change the weight (sense_order.cpp).
#pragma once

#include "mkdic/english_commonness.h"
#include "mkdic/sense.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vt::mkdic {

class EnglishWordCounts {
public:
    // Counts the words of an English headword; the same headword again
    // counts nothing.
    void add_headword(std::string_view english);
    // The count of english's rarest word, at least 1.
    long weight(std::string_view english) const;

private:
    std::unordered_map<std::string, long> counts_;
    std::unordered_set<std::string> seen_;
};

// Whether field labels mark a sense that offends: obscene, vulgar or
// derogatory.
bool offensive(const std::vector<std::string>& fields);

// The words of English text: runs of ASCII letters, lowered.
std::vector<std::string> english_words(std::string_view text);

// senses in order, the most central first.
void order_senses(std::vector<Sense>& senses, const EnglishWordCounts& words,
                  const EnglishCommonness& commonness = {});

}  // namespace vt::mkdic
