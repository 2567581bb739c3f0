// Whether the SSE2 paths are built: where the compiler offers SSE2, unless
// the build asks for the plain paths alone (VERBATROVE_SCALAR), which are
// what a processor without SSE2 runs and are tested so.
#pragma once

#if defined(__SSE2__) && !defined(VT_SCALAR_ONLY)
#define VT_SSE2 1
#else
#define VT_SSE2 0
#endif

#if VT_SSE2
#include <emmintrin.h>

namespace vt {

// The bytes of v from first to last, as 0xFF: moved to the bottom of the
// signed range, they are the ones below its bound.
template <unsigned char first, unsigned char last>
__m128i bytes_in_range(__m128i v)
{
    const auto shift = static_cast<char>(0x80 - first);
    const auto bound = static_cast<char>(-0x80 + (last - first) + 1);
    return _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(shift)), _mm_set1_epi8(bound));
}

}  // namespace vt
#endif
