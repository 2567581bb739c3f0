#include "platform/charset.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

namespace vt {
namespace {

// What printable_utf8 must say, one code point at a time by utf8_decode.
bool printable_by_decoding(std::string_view text)
{
    while (!text.empty()) {
        char32_t c;
        if (!utf8_decode(text, c) || is_control(c))
            return false;
    }
    return true;
}

// Its shortcut for two-byte letters against the plain decode: every pair of
// bytes alone, after a letter, cut short at the end, and before a third byte
// that may continue it.
TEST(PrintableUtf8, AgreesWithDecodingOnEveryPairOfBytes)
{
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string pair{static_cast<char>(a), static_cast<char>(b)};
            for (const std::string& text : {pair, "x" + pair, pair + "\xA1", pair.substr(0, 1), "\xC5\xA1" + pair}) {
                ASSERT_EQ(printable_utf8(text), printable_by_decoding(text))
                    << std::hex << a << ' ' << b << " in " << text.size() << " bytes";
            }
        }
    }
}

// Runs of letters, short and long ASCII between them, and every kind of
// fault, at random.
TEST(PrintableUtf8, AgreesWithDecodingOnRandomText)
{
    const std::string pieces[] = {"a", "e ", "abcdefghijklmnopqrstuvwxyz", "\xC5\x99", "\xC3\xAD", "\xC2\xA0",
                                  "\xE2\x80\x93", "\xF0\x9F\x98\x80", "\xC2\x85", "\x1B", "\xC5", "\x80", "\xED\xA0\x80"};
    std::mt19937 random(30);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            text += pieces[random() % (round % 2 == 0 ? 8 : std::size(pieces))];
        ASSERT_EQ(printable_utf8(text), printable_by_decoding(text)) << text;
    }
}

TEST(PrintableUtf8, CzechTextAndControls)
{
    struct Case {
        const char* text;
        bool printable;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"", true},
             {"\xC5\x99\x65ka", true},               // řeka
             {"p\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", true},
             {"\xC2\xA0", true},                     // no-break space
             {"\xC2\x85", false},                    // NEL, a C1 control
             {"\xC3", false},                        // cut short
             {"\xC0\xAF", false},                    // overlong
             {"ab\tc", false},
         })
        EXPECT_EQ(printable_utf8(c.text), c.printable) << c.text;
}

}  // namespace
}  // namespace vt
