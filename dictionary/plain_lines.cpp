#include "dictionary/plain_lines.h"

#include "platform/simd.h"

#include <bit>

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

// The ranges of special bytes. Where there are vector compares they are
// tested as the wrapping range 0x7F-0x1F, 0x21-0x27, 0x2B-0x2C, 0x2F-0x3B,
// 0x3D-0x40 and 0x5C-0x5F (a mask and a compare).
struct ByteRange {
    unsigned char first;
    unsigned char last;
};
constexpr ByteRange special_ranges[] = {
    {0x00, 0x1F}, {0x21, 0x27}, {0x2B, 0x2C}, {0x2F, 0x3B}, {0x3D, 0x40}, {0x5C, 0x5F}, {0x7F, 0xFF},
};

constexpr bool in_special_range(unsigned char byte)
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
        if (!stands_for_itself && !in_special_range(b))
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
        s.of[byte] = in_special_range(static_cast<unsigned char>(byte));
    return s;
}
constexpr SpecialBytes specials = make_special_bytes();

#if VT_SSE2
unsigned special_bits16(__m128i v)
{
    // 0x7F-0xFF and 0x00-0x1F: after adding 1, the signed bytes below 0x21.
    __m128i found = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(1)), _mm_set1_epi8(0x21));
    found = _mm_or_si128(found, bytes_in_range<0x21, 0x27>(v));
    found = _mm_or_si128(found, bytes_in_range<0x2B, 0x2C>(v));
    found = _mm_or_si128(found, bytes_in_range<0x2F, 0x3B>(v));
    found = _mm_or_si128(found, bytes_in_range<0x3D, 0x40>(v));
    found = _mm_or_si128(found, _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xFC))),
                                               _mm_set1_epi8(0x5C)));
    return static_cast<unsigned>(_mm_movemask_epi8(found));
}
#endif

// A display form longer than this would be cut to fit the record.
constexpr std::size_t longest_form = record_size - 2;

}  // namespace

bool special_byte(unsigned char byte)
{
    return specials.of[byte];
}

std::uint64_t special_bytes64(const unsigned char* base)
{
    std::uint64_t bits = 0;
#if VT_SSE2
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint64_t>(
                    special_bits16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(base + 16 * i))))
                << (16 * i);
#else
    for (int i = 0; i < 64; ++i)
        bits |= static_cast<std::uint64_t>(specials.of[base[i]]) << i;
#endif
    return bits;
}

PlainLines::PlainLines(std::span<const unsigned char> bytes)
    : line_(bytes.data()), end_(bytes.data() + bytes.size()), scan_{line_, bits_at(line_)},
      special_(next_special(scan_))
{
}

// The bits of the 64 bytes from base, or of those left before the end.
std::uint64_t PlainLines::bits_at(const unsigned char* base) const
{
    if (end_ - base >= 64)
        return special_bytes64(base);
    std::uint64_t bits = 0;
    for (std::ptrdiff_t i = 0; i < end_ - base; ++i)
        bits |= static_cast<std::uint64_t>(specials.of[base[i]]) << i;
    return bits;
}

inline const unsigned char* PlainLines::next_special(Scan& scan) const
{
    while (scan.bits == 0) {
        scan.base += 64;
        if (scan.base >= end_)
            return nullptr;
        scan.bits = bits_at(scan.base);
    }
    const unsigned char* at = scan.base + std::countr_zero(scan.bits);
    scan.bits &= scan.bits - 1;
    return at;
}

bool PlainLines::next(PlainLine& line)
{
    for (;;) {
        // No newline left: the line goes on past the block.
        if (special_ == nullptr)
            return false;
        if (special_ != line_)
            return decode(line);
        if (*line_ != '\n')
            return false;
        ++line_;  // an empty line is no record
        special_ = next_special(scan_);
    }
}

// A run of plain bytes, in three pieces of sixteen where the block holds
// them and the run is no longer: the form has room for them.
inline void PlainLines::copy_run(char* out, const unsigned char* from, std::size_t run) const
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

// From the byte after the lead, a plain byte that is dropped, to the
// newline, each run of plain bytes copied in one piece and each special
// byte through steps. A line goes to next_record when one of its bytes is
// no character shown as it stands, when it has no separator or two, one
// right after the lead, or a colon before it.
bool PlainLines::decode(PlainLine& line)
{
    Scan scan = scan_;
    const unsigned char* from = line_ + 1;
    const unsigned char* special = special_;
    char* out = form_;
    char* const last = form_ + longest_form;
    std::size_t czech = 0;
    unsigned refused = 0;                  // nonzero: the line goes to next_record
    unsigned forbidden = other | colon;    // after the separator: other | separator
    for (;;) {
        // Also where the last special byte's expansion went past the end.
        if (special - from > last - out)
            return false;
        copy_run(out, from, static_cast<std::size_t>(special - from));
        out += special - from;

        const unsigned char byte = *special;
        const unsigned flags = steps.flags[byte];
        refused |= flags & forbidden;
        forbidden ^= (flags & separator) * (colon | separator);
        czech = (flags & separator) != 0 ? static_cast<std::size_t>(out - form_) : czech;
        std::memcpy(out, steps.text[byte], ByteExpansions::block);
        out += steps.length[byte];
        if ((flags & newline) != 0)
            break;
        from = special + 1;
        special = next_special(scan);
        if (special == nullptr)
            return false;
    }
    // No separator leaves czech 0, as one right after the lead does.
    if (refused != 0 || czech == 0 || out > last)
        return false;
    out[0] = '\n';
    out[1] = '\0';
    line = {form_, static_cast<std::size_t>(out - form_), czech};
    line_ = special + 1;
    special_ = next_special(scan);
    scan_ = scan;
    return true;
}

}  // namespace vt
