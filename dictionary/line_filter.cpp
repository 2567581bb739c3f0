#include "dictionary/line_filter.h"

#include "dictionary/byte_scan.h"
#include "dictionary/record.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vt {

namespace {

enum ByteClass : unsigned char {
    plain,    // stands for itself
    newline,  // ends the line
    unsure,   // a code, '>' (itself or the separator) or a NUL (nothing)
};

struct ByteTable {
    ByteClass of[256];
    bool made[256];  // what a code or the separator can stand for
    const char* expansion[256];
};

constexpr ByteTable make_byte_table()
{
    ByteTable t{};
    for (int b = 0; b < 256; ++b) {
        t.of[b] = plain;
        t.made[b] = false;
        t.expansion[b] = nullptr;
    }
    t.of[static_cast<unsigned char>('\n')] = newline;
    t.of[static_cast<unsigned char>('>')] = unsure;
    t.of[0] = unsure;
    t.made[static_cast<unsigned char>(':')] = true;
    t.made[static_cast<unsigned char>(' ')] = true;
    for (const Abbreviation& a : abbreviations) {
        t.of[static_cast<unsigned char>(a.code)] = unsure;
        t.expansion[static_cast<unsigned char>(a.code)] = a.expansion;
        for (const char* p = a.expansion; *p != '\0'; ++p)
            t.made[static_cast<unsigned char>(*p)] = true;
    }
    return t;
}

constexpr ByteTable bytes = make_byte_table();

// English letters from the most to the least frequent: the filter looks for
// the text's rarest character, which leaves the fewest places to look at.
constexpr std::string_view letters_by_frequency = "etaoinsrhldcumfpgwybvkxjqz";

std::size_t rarity(unsigned char c)
{
    std::size_t at = letters_by_frequency.find(static_cast<char>(c));
    return at == std::string_view::npos ? letters_by_frequency.size() : at;
}

}  // namespace

CzechFilter::CzechFilter(const char* word) : word_(word)
{
    early_stop_ = word[0] != '*' && word[0] != '?';
    std::size_t literal = 0;
    while (word[literal] != '\0' && word[literal] != '*')
        ++literal;
    checked_ = std::min(word[literal] == '\0' ? literal + 1 : literal, checked_max);
    usable_ = false;
    for (std::size_t p = 0; p < checked_; ++p)
        usable_ = usable_ || word[p] != '?';
}

LineVerdict CzechFilter::judge(const unsigned char* line) const
{
    // The display form begins with what the lead's code stands for after
    // its own lead character, if the lead is a code; then come the bytes
    // after the lead.
    const char* lead = bytes.expansion[line[0]];
    if (lead == nullptr)
        return bytes.of[line[0]] == plain ? compare(line + 1) : LineVerdict::decode;
    unsigned char shown[checked_max];
    std::size_t known = 0;
    for (const char* p = lead + 1; *p != '\0' && known < checked_; ++p)
        shown[known++] = static_cast<unsigned char>(*p);
    for (const unsigned char* p = line + 1; known < checked_ && (known == 0 || p[-1] != '\n'); ++p)
        shown[known++] = *p;
    return compare(shown);
}

// shown: the display form's first characters, as far as they are plain;
// checked_ of them, or fewer and the first byte that is not plain.
LineVerdict CzechFilter::compare(const unsigned char* shown) const
{
    if (bytes.of[shown[0]] != plain)
        return LineVerdict::decode;
    if (early_stop_ && static_cast<signed char>(shown[0]) > static_cast<signed char>(word_[0]))
        return LineVerdict::stop;
    // The rules of the Czech search; no '*' comes before checked_.
    for (std::size_t p = 0; p < checked_; ++p) {
        unsigned char r = shown[p];
        if (bytes.of[r] != plain)
            return LineVerdict::decode;
        char w = word_[p];
        if (w == '\0')
            return r == ':' ? LineVerdict::decode : LineVerdict::no_match;
        if (w == '?') {
            if (r == ':')
                return LineVerdict::no_match;
            continue;
        }
        if (r != static_cast<unsigned char>(w))
            return LineVerdict::no_match;
    }
    return LineVerdict::decode;
}

EnglishFilter::EnglishFilter(const char* text, std::size_t length)
    : text_(text), length_(length), anchor_(length)
{
    std::size_t best = 0;
    for (std::size_t i = 0; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (bytes.of[c] != plain || bytes.made[c])
            continue;
        if (anchor_ == length || rarity(c) > best) {
            anchor_ = i;
            best = rarity(c);
        }
    }
}

const unsigned char* EnglishFilter::next_candidate(const unsigned char* from,
                                                   const unsigned char* end) const
{
    ByteScan places(static_cast<unsigned char>(text_[anchor_]), from, end);
    for (const unsigned char* at; (at = places.next()) != nullptr;) {
        if (may_hold(from, at)) {
            while (at != from && at[-1] != '\n')
                --at;
            return at;
        }
    }
    return nullptr;
}

// Whether the text can stand in the line with its anchor character at `at`:
// outward from it, each plain byte is the text's next character.
bool EnglishFilter::may_hold(const unsigned char* from, const unsigned char* at) const
{
    const unsigned char* p = at;
    for (std::size_t k = anchor_; k-- > 0;) {
        if (p == from)
            return false;  // the line's start
        ByteClass c = bytes.of[*--p];
        if (c == unsure)
            break;
        if (c == newline || *p != static_cast<unsigned char>(text_[k]))
            return false;
    }
    p = at;
    for (std::size_t k = anchor_ + 1; k < length_; ++k) {
        ByteClass c = bytes.of[*++p];  // the line's newline ends the walk in time
        if (c == unsure)
            break;
        if (c == newline || *p != static_cast<unsigned char>(text_[k]))
            return false;
    }
    return true;
}

}  // namespace vt
