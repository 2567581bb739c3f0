// The special bytes of PlainLines (dictionary/plain_lines.h): the compares of
// 64 bytes at once pick what the byte table picks (whose ranges hold every
// byte that does not stand for itself: a static_assert), each byte value at
// each place, so that no code or separator is copied as if it stood for
// itself.
#include "dictionary/plain_lines.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vt {
namespace {

TEST(SpecialBytes, SixtyFourAtOncePickWhatEachAlonePicks)
{
    unsigned char bytes[64];
    for (int value = 0; value < 256; ++value)
        for (int place = 0; place < 64; ++place) {
            for (int i = 0; i < 64; ++i)
                bytes[i] = static_cast<unsigned char>(i == place ? value : 'a' + i % 26);
            std::uint64_t expected = static_cast<std::uint64_t>(special_byte(static_cast<unsigned char>(value)))
                                     << place;
            ASSERT_EQ(special_bytes64(bytes), expected) << "byte " << value << " at " << place;
        }
}

}  // namespace
}  // namespace vt
