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
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    for (std::string& word : words)
        ++counts_[std::move(word)];
}

long EnglishWordCounts::weight(std::string_view english) const
{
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
    return a.weight > b.weight;
}

}  // namespace

void order_senses(std::vector<Sense>& senses, const EnglishWordCounts& words)
{
    std::vector<std::pair<Rank, std::size_t>> ranked;
    ranked.reserve(senses.size());
    for (std::size_t i = 0; i < senses.size(); ++i) {
        std::string shown = rendering(senses[i].english);
        double weight = static_cast<double>(senses[i].given) * std::sqrt(static_cast<double>(words.weight(shown))) *
                        static_cast<double>(1 + senses[i].support);
        Rank rank{offensive(senses[i].fields), !senses[i].fields.empty(), shown.find_first_of(" -") != std::string::npos,
                  weight};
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
