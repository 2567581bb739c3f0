#include "mkdic/sense_order.h"

#include "mkdic/rendering.h"

#include <algorithm>
#include <cmath>

namespace vt::mkdic {

bool offensive(const std::vector<std::string>& fields)
{
    return std::any_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return f == "obsc" || f == "vulg" || f == "derog"; });
}

std::vector<std::string> english_words(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // Setting bit 0x20 lowers an ASCII letter: 'A' (0x41) becomes 'a' (0x61).
            word += static_cast<char>(c | 0x20);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

void EnglishWordCounts::add_headword(std::string_view english)
{
    if (!seen_.emplace(english).second)
        return;
    std::vector<std::string> words = english_words(english);
    // Sorting brings repeats together for unique, so a word standing twice in one headword counts
    // once.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    for (std::string& word : words)
        ++counts_[std::move(word)];
}

long EnglishWordCounts::weight(std::string_view english) const
{
    // Zero means no word looked at yet. With "go" counted 50 times and "home" 20, "go home" weighs
    // 20; a word without a count stands for 1, as does text without letters.
    long rarest = 0;
    for (const std::string& word : english_words(english)) {
        auto at = counts_.find(word);
        long count = at == counts_.end() ? 1 : at->second;
        rarest = rarest == 0 ? count : std::min(rarest, count);
    }
    return std::max(rarest, 1L);
}

namespace {

struct Rank {
    bool offends;
    bool labelled;
    bool phrase;
    bool family;
    double weight;
};

bool before(const Rank& a, const Rank& b)
{
    if (a.offends != b.offends)
        return !a.offends;
    if (a.labelled != b.labelled)
        return !a.labelled;
    if (a.phrase != b.phrase)
        return !a.phrase;
    if (a.family != b.family)
        return a.family;
    return a.weight > b.weight;
}

// "villages" beside "village": the same meaning, said of many, which counts
// as a phrase does. Words in -ics are no plurals (economics, electronics).
bool plural_of_another(const std::string& shown, const std::vector<std::string>& renderings)
{
    if (shown.ends_with("ics"))
        return false;
    return std::any_of(renderings.begin(), renderings.end(), [&](const std::string& other) {
        return !other.empty() && (shown == other + "s" || shown == other + "es");
    });
}

// FreeDict's [obec] says a word is in general use: no field of its own.
bool field_labelled(const std::vector<std::string>& fields)
{
    return std::any_of(fields.begin(), fields.end(), [](const std::string& f) { return f != "gen"; });
}

// Without the graded lists, FreeDict's headword count stands for how common
// the English is. With them, a grade is worth e^-0.15 (the grades read run
// 10 to 70; a word in none weighs as grade 100), the headword count enters
// more weakly, and many translations weigh a sense down: a Czech word that is
// one of few translations of a common English word most likely means just
// that. The powers were fitted on two lists of everyday words.
double sense_weight(const Sense& sense, const std::string& shown, const EnglishWordCounts& words,
                    const EnglishCommonness& commonness)
{
    double base = static_cast<double>(sense.given) * static_cast<double>(1 + sense.support);
    double headwords = static_cast<double>(words.weight(shown));
    if (commonness.empty())
        return base * std::sqrt(headwords);
    int grade = commonness.grade(shown);
    double rarity = grade == 0 ? 100.0 : static_cast<double>(grade);
    return base * std::pow(headwords, 0.25) * std::exp(-0.15 * rarity) /
           std::pow(static_cast<double>(sense.translations), 0.75);
}

}  // namespace

void order_senses(std::vector<Sense>& senses, const EnglishWordCounts& words, const EnglishCommonness& commonness)
{
    std::vector<std::pair<Rank, std::size_t>> ranked;
    ranked.reserve(senses.size());
    std::vector<std::string> renderings;
    renderings.reserve(senses.size());
    for (const Sense& sense : senses)
        renderings.push_back(rendering(sense.english));
    for (std::size_t i = 0; i < senses.size(); ++i) {
        const std::string& shown = renderings[i];
        double weight = sense_weight(senses[i], shown, words, commonness);
        bool phrase = shown.find_first_of(" -") != std::string::npos || plural_of_another(shown, renderings);
        Rank rank{offensive(senses[i].fields), field_labelled(senses[i].fields), phrase, senses[i].family, weight};
        ranked.emplace_back(rank, i);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return before(a.first, b.first); });
    std::vector<Sense> ordered;
    ordered.reserve(senses.size());
    for (const auto& [rank, index] : ranked)
        ordered.push_back(std::move(senses[index]));
    senses = std::move(ordered);
}

}  // namespace vt::mkdic
