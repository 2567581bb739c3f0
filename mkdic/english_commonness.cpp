#include "mkdic/english_commonness.h"

#include "mkdic/sense_order.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vt::mkdic {

void EnglishCommonness::add_list(std::string_view words, int grade)
{
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find('\n', start);
        if (end == std::string_view::npos)
            end = words.size();
        std::string_view word = words.substr(start, end - start);
        start = end + 1;
        if (word.empty() || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos)
            continue;
        auto [at, added] = grades_.try_emplace(std::string(word), grade);
        if (!added)
            at->second = std::min(at->second, grade);
    }
}

int EnglishCommonness::grade(std::string_view english) const
{
    int rarest = 0;
    for (const std::string& word : english_words(english)) {
        auto at = grades_.find(word);
        if (at == grades_.end())
            return 0;
        rarest = std::max(rarest, at->second);
    }
    return rarest;
}

EnglishCommonness read_english_commonness(const std::string& dir)
{
    EnglishCommonness commonness;
    for (int grade : {10, 20, 35, 40, 50, 55, 60, 70, 80, 95}) {
        std::ifstream in(dir + "/english-words." + std::to_string(grade), std::ios::binary);
        if (!in)
            continue;
        std::ostringstream text;
        text << in.rdbuf();
        commonness.add_list(text.str(), grade);
    }
    return commonness;
}

}  // namespace vt::mkdic
