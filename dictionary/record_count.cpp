#include "dictionary/record_count.h"

#include "dictionary/record_place.h"
#include "platform/simd.h"

#include <cstring>
#include <string_view>

#if VT_SSE2
#include <emmintrin.h>
#endif

namespace vt {

namespace {

// A line's newline that follows a byte of the line, not the start of the
// range or another newline. False when the range holds a NUL.
bool count_lines_with_text(const unsigned char* begin, const unsigned char* end, std::size_t& count)
{
    count = 0;
    if (*begin == 0)
        return false;
    const unsigned char* p = begin + 1;
#if VT_SSE2
    // Each byte of `ends` counts the line ends at its place, up to 255 at a
    // time; then the bytes are summed into count.
    const __m128i lf = _mm_set1_epi8('\n');
    __m128i nul = _mm_setzero_si128();
    while (end - p >= 16) {
        __m128i ends = _mm_setzero_si128();
        for (int round = 0; round < 255 && end - p >= 16; ++round, p += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            nul = _mm_or_si128(nul, _mm_cmpeq_epi8(v, _mm_setzero_si128()));
            __m128i here = _mm_cmpeq_epi8(v, lf);
            __m128i before = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1)), lf);
            ends = _mm_sub_epi8(ends, _mm_andnot_si128(before, here));
        }
        __m128i sums = _mm_sad_epu8(ends, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
    if (_mm_movemask_epi8(nul) != 0)
        return false;
#endif
    for (; p < end; ++p) {
        if (*p == 0)
            return false;
        count += p[0] == '\n' && p[-1] != '\n';
    }
    return true;
}

// With NUL bytes about, line by line: a line of NULs alone is no record.
std::size_t count_records_line_by_line(const unsigned char* begin, const unsigned char* end)
{
    std::size_t records = 0;
    for (const unsigned char* line = begin; line < end;) {
        auto* newline = static_cast<const unsigned char*>(
            std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
        records += is_record_line(std::string_view(reinterpret_cast<const char*>(line),
                                                   static_cast<std::size_t>(newline - line)));
        line = newline + 1;
    }
    return records;
}

}  // namespace

std::size_t count_records(const unsigned char* begin, const unsigned char* end)
{
    if (begin == end)
        return 0;
    std::size_t count;
    if (!count_lines_with_text(begin, end, count))
        return count_records_line_by_line(begin, end);
    return count;
}

}  // namespace vt
