/*
 * Finds which English renderings of a Czech word recur among words that share its stem. Headwords
 * are sorted so that a family is one contiguous run, found by binary search. The English words of
 * the run's other members are pooled, and each one-word sense is tested against that pool.
 */
#include "mkdic/word_family.h"

#include "mkdic/sense_order.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vt::mkdic {

namespace {

// The headword without one final vowel: krut of krutý, vous of vous.
std::string stem_of(const std::string& headword)
{
    // At most one vowel is cut, and the size test keeps a headword that is just a vowel from
    // becoming empty.
    for (std::string_view vowel : {"ý", "í", "á", "é", "ě", "ů", "a", "e", "i", "o", "u", "y"})
        if (headword.size() > vowel.size() && std::string_view(headword).ends_with(vowel))
            return headword.substr(0, headword.size() - vowel.size());
    return headword;
}

bool single_word(const std::string& text)
{
    return !text.empty() && text.find(' ') == std::string::npos;
}

}  // namespace

std::vector<std::vector<bool>> family_senses(const std::vector<FamilyWord>& words)
{
    std::vector<std::pair<std::string_view, std::size_t>> sorted;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (single_word(words[i].headword))
            sorted.emplace_back(words[i].headword, i);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::vector<bool>> shared(words.size());
    std::vector<std::string> family_english;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const FamilyWord& word = words[i];
        // Filled before the skips below, so that a skipped word still has one false for each
        // sense.
        shared[i].assign(word.english.size(), false);
        std::string stem = stem_of(word.headword);
        if (word.english.size() < 2 || !single_word(word.headword) || stem.size() < 4)
            continue;
        // Index 0 sorts first among equal headwords, so a headword that is exactly the stem falls
        // inside the run.
        auto first = std::lower_bound(sorted.begin(), sorted.end(), std::pair<std::string_view, std::size_t>(stem, 0));
        auto last = first;
        while (last != sorted.end() && last->first.starts_with(stem))
            ++last;
        if (static_cast<std::size_t>(last - first) > family_limit)
            continue;
        family_english.clear();
        // The word's own entry is left out, or its senses would match themselves.
        for (auto member = first; member != last; ++member)
            if (member->second != i)
                for (const std::string& english : words[member->second].english)
                    for (std::string& w : english_words(english))
                        family_english.push_back(std::move(w));
        for (std::size_t s = 0; s < word.english.size(); ++s) {
            std::vector<std::string> own = english_words(word.english[s]);
            if (own.size() != 1 || own[0].size() < 3)
                continue;
            // Counted in bytes: "bitter" is cut to "bitte" and meets "bitterness", while "hard"
            // stays whole.
            std::string_view start = std::string_view(own[0]).substr(0, 5);
            shared[i][s] = std::any_of(family_english.begin(), family_english.end(),
                                       [&](const std::string& w) { return w.starts_with(start); });
        }
    }
    return shared;
}

}  // namespace vt::mkdic
