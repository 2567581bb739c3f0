// Finding the places in a range that a test picks out, one after another,
// sixty-four bytes at a time: one call per place found costs more than the
// place's own work in the scans of dictionary lines, a few dozen bytes
// apart. A test gives, for 64 bytes at once, the bits of the places it picks
// (in vector compares where there are), and the same for one place; it may
// look at the byte before and after a place (reach 1), which must lie in
// the range.
#pragma once

#include "platform/simd.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#if VT_SSE2
#include <emmintrin.h>
#endif

namespace vt {

template <class Test>
class Places {
public:
    Places(const Test& test, const unsigned char* from, const unsigned char* end)
        : test_(test), from_(from), base_(from), end_(end), bits_(bits_at(from))
    {
    }

    // The next place picked, or null when the range holds no more.
    const unsigned char* next()
    {
        while (bits_ == 0) {
            base_ += 64;
            if (base_ >= end_)
                return nullptr;
            bits_ = bits_at(base_);
        }
        const unsigned char* at = base_ + std::countr_zero(bits_);
        bits_ &= bits_ - 1;
        return at;
    }

private:
    std::uint64_t bits_at(const unsigned char* base) const
    {
        constexpr std::ptrdiff_t reach = Test::reach;
        if (end_ - base >= 64 + 2 * reach) {
            if (base - from_ >= reach)
                return test_.bits64(base);
            // The range's first places have no byte before them: they are
            // tested one by one, the rest a little further on.
            std::uint64_t bits = test_.bits64(base + reach) << reach;
            for (std::ptrdiff_t i = 0; i < reach; ++i)
                bits |= static_cast<std::uint64_t>(test_.picks(base + i, from_, end_)) << i;
            return bits;
        }
        std::uint64_t bits = 0;
        for (std::ptrdiff_t i = 0; i < 64 && i < end_ - base; ++i)
            bits |= static_cast<std::uint64_t>(test_.picks(base + i, from_, end_)) << i;
        return bits;
    }

    const Test& test_;
    const unsigned char* from_;
    const unsigned char* base_;
    const unsigned char* end_;
    std::uint64_t bits_;
};

// The places of one byte.
class ByteTest {
public:
    static constexpr std::ptrdiff_t reach = 0;
    explicit ByteTest(unsigned char byte) : byte_(byte) {}

    bool picks(const unsigned char* at, const unsigned char*, const unsigned char*) const
    {
        return *at == byte_;
    }

    std::uint64_t bits64(const unsigned char* base) const
    {
        std::uint64_t bits = 0;
#if VT_SSE2
        const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte_));
        for (int i = 0; i < 4; ++i) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + 16 * i));
            auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
            bits |= static_cast<std::uint64_t>(found) << (16 * i);
        }
#else
        for (int i = 0; i < 64; ++i)
            bits |= static_cast<std::uint64_t>(base[i] == byte_) << i;
#endif
        return bits;
    }

private:
    unsigned char byte_;
};

}  // namespace vt
