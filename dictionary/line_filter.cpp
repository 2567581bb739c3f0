#include "dictionary/line_filter.h"

#include "platform/simd.h"
#include "dictionary/byte_scan.h"
#include "dictionary/record.h"

#include <algorithm>
#include <optional>
#include <string_view>

#if VT_SSE2
#include <emmintrin.h>
#endif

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
};

constexpr ByteTable make_byte_table()
{
    ByteTable t{};
    for (int b = 0; b < 256; ++b) {
        t.of[b] = plain;
        t.made[b] = false;
    }
    t.of[static_cast<unsigned char>('\n')] = newline;
    t.of[static_cast<unsigned char>('>')] = unsure;
    t.of[0] = unsure;
    t.made[static_cast<unsigned char>(':')] = true;
    t.made[static_cast<unsigned char>(' ')] = true;
    for (const Abbreviation& a : abbreviations) {
        t.of[static_cast<unsigned char>(a.code)] = unsure;
        for (const char* p = a.expansion; *p != '\0'; ++p)
            t.made[static_cast<unsigned char>(*p)] = true;
    }
    return t;
}

constexpr ByteTable bytes = make_byte_table();

// What each byte stands for in the display form: its expansion or itself,
// or closer_look for the bytes whose meaning depends on where they stand.
constexpr std::size_t piece_room = 8;  // the longest expansion fits
constexpr unsigned char closer_look = 0xFF;

struct Piece {
    char text[piece_room];
    unsigned char length;
};

struct Pieces {
    Piece of[256];
};

constexpr Pieces make_pieces()
{
    Pieces t{};
    for (int b = 0; b < 256; ++b) {
        Piece& piece = t.of[b];
        piece.text[0] = static_cast<char>(b);
        piece.length = bytes.of[b] == plain ? 1 : closer_look;
        if (const char* e = expansion_of(static_cast<char>(b)); e != nullptr)
            for (piece.length = 0; e[piece.length] != '\0'; ++piece.length)
                piece.text[piece.length] = e[piece.length];
    }
    return t;
}

constexpr Pieces pieces = make_pieces();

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

// The display form's first characters come from the line's first bytes as
// the decoder takes them, as far as none needs its closer look (a '>', a NUL
// or the newline): each byte's expansion, or the byte itself, with the first
// character of all, the lead, dropped. Each is compared as soon as it is
// known, since most lines differ at once.
LineVerdict CzechFilter::judge(const unsigned char* line) const
{
    std::size_t p = 0;  // the next position of the display form to compare
    std::size_t skip = 1;  // the lead
    for (const unsigned char* raw = line;; ++raw, skip = 0) {
        const Piece& piece = pieces.of[*raw];
        if (piece.length == closer_look)
            return LineVerdict::decode;
        for (std::size_t i = skip; i < piece.length; ++i, ++p) {
            if (p == checked_)
                return LineVerdict::decode;
            if (std::optional<LineVerdict> verdict = compare(p, piece.text[i]))
                return *verdict;
        }
    }
}

// The rules of the Czech search at position p of the display form, which
// holds r there; none when the comparison goes on. No '*' comes before
// checked_.
std::optional<LineVerdict> CzechFilter::compare(std::size_t p, char r) const
{
    char w = word_[p];
    if (p == 0 && early_stop_ && static_cast<signed char>(r) > static_cast<signed char>(w))
        return LineVerdict::stop;
    if (w == '\0')
        return r == ':' ? LineVerdict::decode : LineVerdict::no_match;
    if (w == '?')
        return r == ':' ? std::optional(LineVerdict::no_match) : std::nullopt;
    if (r != w)
        return LineVerdict::no_match;
    return std::nullopt;
}

// Every byte that is not plain, bar the newline, is one that AnchorTest
// takes for a possible code.
constexpr bool anchor_test_knows_the_codes()
{
    for (int b = 0; b < 256; ++b)
        if (bytes.of[b] == unsure && !AnchorTest::may_be_code(static_cast<unsigned char>(b)))
            return false;
    return true;
}
static_assert(anchor_test_knows_the_codes());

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
    if (usable()) {
        auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        anchor_test_ = AnchorTest(at(anchor_), anchor_ > 0 ? at(anchor_ - 1) : AnchorTest::any,
                                  anchor_ + 1 < length ? at(anchor_ + 1) : AnchorTest::any);
    }
}

const unsigned char* EnglishFilter::next_candidate(const unsigned char* from,
                                                   const unsigned char* end) const
{
    Places places(anchor_test_, from, end);
    for (const unsigned char* at; (at = places.next()) != nullptr;) {
        if (may_hold(from, at)) {
            while (at != from && at[-1] != '\n')
                --at;
            return at;
        }
    }
    return nullptr;
}

std::uint64_t AnchorTest::bits64(const unsigned char* base) const
{
    std::uint64_t bits = 0;
#if VT_SSE2
    const __m128i byte = _mm_set1_epi8(static_cast<char>(byte_));
    const __m128i below = _mm_set1_epi8('A');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i underscore = _mm_set1_epi8('_');
    const __m128i all = _mm_set1_epi8(-1);
    auto fitting = [&](__m128i v, int wanted) {
        if (wanted == any)
            return all;
        __m128i code = _mm_or_si128(_mm_cmplt_epi8(v, below),
                                    _mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, underscore)));
        return _mm_or_si128(code, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(wanted))));
    };
    for (int i = 0; i < 4; ++i) {
        const unsigned char* p = base + 16 * i;
        auto load = [](const unsigned char* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
        __m128i found = _mm_cmpeq_epi8(load(p), byte);
        if (_mm_movemask_epi8(found) == 0)
            continue;  // most often: no neighbours to look at
        found = _mm_and_si128(found, _mm_and_si128(fitting(load(p - 1), before_), fitting(load(p + 1), after_)));
        bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found))) << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i)
        bits |= static_cast<std::uint64_t>(picks(base + i, base - 1, base + 65)) << i;
#endif
    return bits;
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
