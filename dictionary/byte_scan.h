// Finding every place of one byte in a range, one after another, sixty-four
// bytes at a time: one call per place found costs more than the place's
// own work in the scans of dictionary lines, a few dozen bytes apart.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vt {

class ByteScan {
public:
    ByteScan(unsigned char byte, const unsigned char* from, const unsigned char* end)
        : byte_(byte), base_(from), end_(end), places_(mask_at(from))
    {
    }

    // The next place of the byte, or null when the range holds no more.
    const unsigned char* next()
    {
        while (places_ == 0) {
            base_ += 64;
            if (base_ >= end_)
                return nullptr;
            places_ = mask_at(base_);
        }
        const unsigned char* at = base_ + std::countr_zero(places_);
        places_ &= places_ - 1;
        return at;
    }

private:
    // Bit i set when base[i] is the byte, for the places before end_.
    std::uint64_t mask_at(const unsigned char* base) const
    {
        std::uint64_t mask = 0;
        if (end_ - base >= 64) {
#if defined(__SSE2__)
            const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte_));
            for (int i = 0; i < 4; ++i) {
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + 16 * i));
                auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
                mask |= static_cast<std::uint64_t>(bits) << (16 * i);
            }
            return mask;
#else
            for (int i = 0; i < 64; ++i)
                mask |= static_cast<std::uint64_t>(base[i] == byte_) << i;
            return mask;
#endif
        }
        for (std::ptrdiff_t i = 0; i < end_ - base; ++i)
            mask |= static_cast<std::uint64_t>(base[i] == byte_) << i;
        return mask;
    }

    unsigned char byte_;
    const unsigned char* base_;
    const unsigned char* end_;
    std::uint64_t places_;
};

}  // namespace vt
