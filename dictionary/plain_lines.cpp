#include "dictionary/plain_lines.h"

#include "platform/simd.h"

#include <cstring>
#include <iterator>
#include <utility>

#if VT_SSE2
#include <emmintrin.h>
#endif

namespace vt {

namespace {

constexpr const ByteExpansions& decoding = byte_expansions;

// What each byte adds to the display form, and what it says of the line:
// the decoder takes every byte it stops at the same way, without a branch
// on which it is, and looks at the flags the line's bytes gathered once it
// is done.
enum StepFlags : unsigned char {
    separator = 1,   // '>': ": "
    colon = 2,
    newline = 4,     // the line's end: nothing
    other = 8,       // NUL, a control or above 0x7E: left to next_record
};

struct Steps {
    char text[256][ByteExpansions::block];
    unsigned char length[256];
    unsigned char flags[256];
};

constexpr Steps make_steps()
{
    Steps s{};
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t i = 0; i < ByteExpansions::block; ++i)
            s.text[byte][i] = decoding.text[byte][i];
        s.length[byte] = decoding.length[byte];
    }
    s.text[static_cast<unsigned char>('>')][0] = ':';
    s.text[static_cast<unsigned char>('>')][1] = ' ';
    s.length[static_cast<unsigned char>('>')] = 2;
    s.flags[static_cast<unsigned char>('>')] = separator;
    s.flags[static_cast<unsigned char>(':')] = colon;
    s.length[static_cast<unsigned char>('\n')] = 0;
    s.flags[static_cast<unsigned char>('\n')] = newline;
    for (int byte = 0; byte < 256; ++byte)
        if ((byte < 0x20 && byte != '\n') || byte > 0x7E) {
            s.length[byte] = 0;
            s.flags[byte] = other;
        }
    return s;
}
constexpr Steps steps = make_steps();

// The ranges SpecialByteTest picks, a compare each.
struct ByteRange {
    unsigned char first;
    unsigned char last;
};
constexpr ByteRange special_ranges[] = {
    {0x00, 0x1F}, {0x21, 0x27}, {0x2B, 0x2C}, {0x2F, 0x3B}, {0x3D, 0x40}, {0x5C, 0x5C}, {0x5F, 0x5F}, {0x7F, 0xFF},
};

constexpr bool special_byte(unsigned char byte)
{
    for (ByteRange r : special_ranges)
        if (byte >= r.first && byte <= r.last)
            return true;
    return false;
}

// A byte the ranges pass over must be one that is copied as it stands.
constexpr bool every_other_byte_in_range()
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const bool stands_for_itself =
            steps.flags[b] == 0 && steps.length[b] == 1 && steps.text[b][0] == static_cast<char>(b);
        if (!stands_for_itself && !special_byte(b))
            return false;
    }
    return true;
}
static_assert(every_other_byte_in_range());

struct SpecialBytes {
    bool of[256];
};
constexpr SpecialBytes make_special_bytes()
{
    SpecialBytes s{};
    for (int byte = 0; byte < 256; ++byte)
        s.of[byte] = special_byte(static_cast<unsigned char>(byte));
    return s;
}
constexpr SpecialBytes specials = make_special_bytes();

#if VT_SSE2
template <std::size_t... I>
unsigned special_bits16(__m128i v, std::index_sequence<I...>)
{
    __m128i found = _mm_setzero_si128();
    ((found = _mm_or_si128(found, bytes_in_range<special_ranges[I].first, special_ranges[I].last>(v))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(found));
}
#endif

// A display form longer than this would be cut to fit the record.
constexpr std::size_t longest_form = record_size - 2;

}  // namespace

bool SpecialByteTest::picks(const unsigned char* at, const unsigned char*, const unsigned char*) const
{
    return specials.of[*at];
}

std::uint64_t SpecialByteTest::bits64(const unsigned char* base) const
{
    std::uint64_t bits = 0;
#if VT_SSE2
    for (int i = 0; i < 4; ++i) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + 16 * i));
        bits |= static_cast<std::uint64_t>(special_bits16(v, std::make_index_sequence<std::size(special_ranges)>{}))
                << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i)
        bits |= static_cast<std::uint64_t>(specials.of[base[i]]) << i;
#endif
    return bits;
}

PlainLines::PlainLines(std::span<const unsigned char> bytes)
    : line_(bytes.data()), end_(bytes.data() + bytes.size()), specials_(test_, line_, end_),
      special_(bytes.empty() ? nullptr : specials_.next())
{
}

bool PlainLines::next(PlainLine& line)
{
    for (;;) {
        // No newline left: the line goes on past the block.
        if (special_ == nullptr)
            return false;
        if (special_ != line_)
            return decode(line_ + 1, line);  // the lead, a plain byte, is dropped
        if (*line_ != '\n')
            return false;
        ++line_;  // an empty line is no record
        special_ = specials_.next();
    }
}

// A run of plain bytes, in three pieces of sixteen where the block holds
// them and the run is no longer: the form has room for them.
void PlainLines::copy_run(char* out, const unsigned char* from, std::size_t run) const
{
#if VT_SSE2
    if (run <= 48 && end_ - from >= 48) {
        for (int i = 0; i < 3; ++i)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * i)));
        return;
    }
#endif
    std::memcpy(out, from, run);
}

// From the byte after the lead to the newline, each run of plain bytes
// copied in one piece. A line goes to next_record when one of its bytes is
// no character shown as it stands, when its separator is missing, or not
// the first '>' after a first character, or follows a colon.
bool PlainLines::decode(const unsigned char* from, PlainLine& line)
{
    char* out = form_;
    char* const last = form_ + longest_form;
    std::size_t czech = 0;
    unsigned seen = 0;      // the flags of the bytes so far
    unsigned refused = 0;   // nonzero: the line goes to next_record
    const unsigned char* special = special_;
    for (;;) {
        if (special - from > last - out)
            return false;
        copy_run(out, from, static_cast<std::size_t>(special - from));
        out += special - from;

        const unsigned char byte = *special;
        const unsigned flags = steps.flags[byte];
        refused |= flags & other;
        refused |= flags & colon & ~(seen << 1);   // before the separator
        refused |= flags & separator & (seen | static_cast<unsigned>(out == form_));
        czech = (flags & separator) != 0 ? static_cast<std::size_t>(out - form_) : czech;
        seen |= flags;
        std::memcpy(out, steps.text[byte], ByteExpansions::block);
        out += steps.length[byte];
        if ((flags & newline) != 0)
            break;
        if (out > last)
            return false;
        from = special + 1;
        special = specials_.next();
        if (special == nullptr)
            return false;
    }
    if (refused != 0 || (seen & separator) == 0)
        return false;
    out[0] = '\n';
    out[1] = '\0';
    line = {form_, static_cast<std::size_t>(out - form_), czech};
    line_ = special + 1;
    special_ = specials_.next();
    return true;
}

}  // namespace vt
