/*
 * Splits a record's English part into senses, finds the form pointers in it, and checks a spelled
 * headword against folded text. Senses are views into the caller's text and pointers are offsets
 * into it, so both hold only while that text stands. The functions share no state.
 */
#include "dictionary/pointer.h"

#include "platform/charset.h"

#include <array>

namespace vt {

namespace {

constexpr std::string_view of = " of ";

bool names_a_form(std::string_view word)
{
    constexpr std::array<std::string_view, 3> words = {"form", "past", "imperative"};
    for (std::string_view w : words)
        if (word == w)
            return true;
    return word.size() > 1 && word.back() == '.';
}

}  // namespace

// One depth serves both kinds of bracket, and a closer without an opener is ignored. An opener
// never closed keeps the rest in one sense; empty text gives one empty sense.
std::vector<std::string_view> senses_of(std::string_view english)
{
    std::vector<std::string_view> senses;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        char c = english[i];
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        else if (depth == 0 && english.substr(i).starts_with("; ")) {
            senses.push_back(english.substr(start, i - start));
            start = i + 2;
        }
    }
    senses.push_back(english.substr(start));
    return senses;
}

std::vector<Pointer> pointers_in(std::string_view english)
{
    std::vector<Pointer> found;
    for (std::size_t open = english.find('('); open != std::string_view::npos; open = english.find('(', open + 1)) {
        // Plain loops: find_first_of and find_last_of call memchr per byte.
        std::size_t close = open + 1;
        while (close < english.size() && english[close] != '(' && english[close] != ')')
            ++close;
        // Where another '(' came first, the outer search goes on to that inner bracket.
        if (close == english.size() || english[close] != ')')
            continue;
        std::string_view inside = english.substr(open + 1, close - open - 1);
        std::size_t at = inside.rfind(of);
        if (at == std::string_view::npos || at == 0 || at + of.size() == inside.size())
            continue;
        std::size_t word = at;
        while (word > 0 && inside[word - 1] != ' ' && inside[word - 1] != ',')
            --word;
        // In "river (acc. of reka)" open is 6 and at is 4, so the headword starts at 6 + 1 + 4 + 4
        // = 15.
        if (names_a_form(inside.substr(word, at - word)))
            found.push_back({open, close, open + 1 + at + of.size()});
    }
    return found;
}

bool folds_to(std::string_view headword, std::string_view folded)
{
    auto lowered = [](int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    std::size_t at = 0;
    while (!headword.empty()) {
        char32_t c;
        if (!utf8_decode(headword, c) || at == folded.size())
            return false;
        int key = keyboard_char(c);
        // The cast keeps folded bytes above 0x7F from turning negative before the compare.
        if (key < 0 || lowered(key) != lowered(static_cast<unsigned char>(folded[at++])))
            return false;
    }
    return at == folded.size();
}

}  // namespace vt
