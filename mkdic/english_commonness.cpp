/*
 * Grades a word by the commonest list that holds it, and a text by its rarest word. The lists
 * merge into one map, so their order does not matter. A grade of 0 means unknown, not commonest,
 * and callers have to tell the two apart.
 */
#include "mkdic/english_commonness.h"

#include <algorithm>
#include <fstream>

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
        // grade() looks up only runs of lower-case ASCII letters, so an entry with any other
        // character could never be found.
        if (word.empty() || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos)
            continue;
        auto [at, added] = grades_.try_emplace(std::string(word), grade);
        if (!added)
            at->second = std::min(at->second, grade);
    }
}

int EnglishCommonness::grade(std::string_view english) const
{
    // Word by word, as english_words splits them, without a vector for each
    // of FreeDict's senses.
    int rarest = 0;
    std::string word;
    auto weigh = [&] {
        auto at = grades_.find(word);
        // -1 marks an unknown word. The loop must return before the next call, whose max would
        // overwrite the mark.
        rarest = at == grades_.end() ? -1 : std::max(rarest, at->second);
        word.clear();
    };
    for (char c : english) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            word += static_cast<char>(c | 0x20);
        else if (!word.empty())
            weigh();
        if (rarest < 0)
            return 0;
    }
    if (!word.empty())
        weigh();
    return std::max(rarest, 0);
}

EnglishCommonness read_english_commonness(const std::string& dir)
{
    EnglishCommonness commonness;
    for (int grade : {10, 20, 35, 40, 50, 55, 60, 70}) {
        std::ifstream in(dir + "/english-words." + std::to_string(grade), std::ios::binary);
        if (!in)
            continue;
        std::string text;
        in.seekg(0, std::ios::end);
        // tellg gives -1 on failure, which becomes an empty text here.
        text.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        commonness.add_list(text, grade);
    }
    return commonness;
}

}  // namespace vt::mkdic
