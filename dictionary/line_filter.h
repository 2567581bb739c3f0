// Record lines that cannot match a search word, told from their raw bytes
// without decoding them. Most lines of a dictionary cannot match, and a look
// at a few of their bytes shows it; such a line need only be counted. Every
// line a filter cannot rule out is decoded by next_record and searched as
// usual, so a filter never decides that a line matches.
//
// What the filters rely on: a byte that is neither a code, nor '>', nor a
// NUL or newline ("plain") stands for itself, one character in the display
// form, right after what the byte before it stands for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vt {

enum class LineVerdict {
    no_match,  // the record cannot match: count it
    stop,      // the early stop: the record stops the search uncounted
    decode,    // cannot tell: decode and search it
};

// The places of a byte whose neighbours, where wanted, may be given ones:
// the neighbour itself, or a byte that may be a code, '>' or NUL (any byte
// below 'A', and '\\' and '_'). For Places (dictionary/byte_scan.h).
class AnchorTest {
public:
    static constexpr std::ptrdiff_t reach = 1;
    static constexpr int any = -1;

    AnchorTest() = default;
    AnchorTest(unsigned char byte, int before, int after) : byte_(byte), before_(before), after_(after) {}

    static constexpr bool may_be_code(unsigned char b)
    {
        return static_cast<signed char>(b) < 'A' || b == '\\' || b == '_';
    }

    bool picks(const unsigned char* at, const unsigned char* from, const unsigned char* end) const
    {
        return *at == byte_ && (at == from || fits(at[-1], before_)) && (at + 1 == end || fits(at[1], after_));
    }

    std::uint64_t bits64(const unsigned char* base) const;

private:
    static bool fits(unsigned char b, int wanted) { return wanted == any || b == wanted || may_be_code(b); }

    unsigned char byte_ = 0;
    int before_ = any;
    int after_ = any;
};

// A Czech search word without a leading '*'. Its positions before the first
// '*' (and the end of a word without one, where the separator's colon must
// stand) are laid over the display form's first characters, as far as the
// line's first bytes give them: plain bytes and codes with their
// expansions, the lead dropped (so a '+' or '%' lead gives "do" or "ho"),
// up to the first '>' or NUL.
class CzechFilter {
public:
    explicit CzechFilter(const char* word);

    // Whether the word has a position other than '?' to compare (with a
    // leading '*' it has none).
    bool usable() const { return usable_; }

    // line: the raw bytes of one whole line, ending in its newline, not
    // empty. A NUL, like a '>', asks for the decoder.
    LineVerdict judge(const unsigned char* line) const;

private:
    std::optional<LineVerdict> compare(std::size_t p, char r) const;

    static constexpr std::size_t checked_max = 80;  // well inside a record that is never cut
    const char* word_;
    std::size_t checked_;  // positions of word_ that judge compares
    bool early_stop_;
    bool usable_;
};

// An English search text. A character that no code and no separator can
// stand for appears in the raw line as itself wherever the text is found;
// the filter looks for the rarest such character of the text and walks out
// from it while the raw bytes are the text's own characters, plain. A line
// where the walk meets a different plain byte, or the line's end, on either
// side cannot hold the text there; a code, '>' or NUL ends the walk on that
// side undecided.
class EnglishFilter {
public:
    EnglishFilter(const char* text, std::size_t length);

    // Whether the text holds such a character at all; if not, the filter
    // rules nothing out.
    bool usable() const { return anchor_ < length_; }

    // The first place in [from, end) from which a line may hold the text,
    // or null. from is a line's start, end is just past a newline.
    const unsigned char* next_candidate(const unsigned char* from, const unsigned char* end) const;

private:
    bool may_hold(const unsigned char* from, const unsigned char* at) const;

    const char* text_;
    std::size_t length_;
    std::size_t anchor_;  // index in text_ of the character looked for
    AnchorTest anchor_test_;
};

}  // namespace vt
