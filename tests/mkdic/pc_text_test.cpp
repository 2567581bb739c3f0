#include "mkdic/pc_text.h"

#include "platform/charset.h"
#include "mkdic/line_encoder.h"
#include "mkdic/utf8.h"

#include <gtest/gtest.h>

namespace vt::mkdic {
namespace {

enum class Part { czech, english };

struct TextCase {
    Part part;
    const char* utf8;
    const char* shown;  // bytes of code page 437
    long unmappable;
};
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.utf8;
}

class TextIntoPc : public testing::TestWithParam<TextCase> {};

TEST_P(TextIntoPc, GivesTheDisplayBytes)
{
    const TextCase& c = GetParam();
    auto text = decode_utf8(c.utf8);
    ASSERT_TRUE(text);
    TextCounts counts;
    std::string shown = c.part == Part::czech ? czech_part(*text, counts) : english_part(*text, counts);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(counts.unmappable, c.unmappable);
    if (c.part == Part::czech)
        return;
    // The spelled text stands character for byte for what the record shows.
    SpelledPart both = spelled_english_part(*text);
    EXPECT_EQ(both.folded, shown);
    std::string_view rest = both.spelled;
    for (char byte : both.folded) {
        char32_t spelled;
        ASSERT_TRUE(utf8_decode(rest, spelled)) << both.spelled;
        EXPECT_EQ(keyboard_char(spelled), static_cast<unsigned char>(byte)) << both.spelled;
    }
    EXPECT_TRUE(rest.empty()) << both.spelled;
}

// Only a letter the folding took an accent from is spelled otherwise.
TEST(TextIntoPc, SpelledKeepsTheAccentsTheFoldingTook)
{
    const std::pair<const char*, const char*> cases[] = {
        {"část těla, ňadra", "část těla; ňadra"},
        {"  Dvořák;", "Dvořák"},
        {"Æsop = ½", "Æsop ≡ ½"},
        {"Kraków ☃", "Kraków ?"},
        {"“ú” #1!", "'ú' No.1¡"},
    };
    for (const auto& [utf8, spelled] : cases)
        EXPECT_EQ(spelled_english_part(*decode_utf8(utf8)).spelled, spelled) << utf8;
}

INSTANTIATE_TEST_SUITE_P(Czech, TextIntoPc, testing::Values(
    TextCase{Part::czech, "Dobrý Den", "dobry den", 0},
    TextCase{Part::czech, "ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY", "zlutoucky kun upel dabelske ody", 0},
    TextCase{Part::czech, "řeka", "reka", 0},
    TextCase{Part::czech, "Æsop", "\x91sop", 0},              // no base letter: lowered in code page 437
    TextCase{Part::czech, "poměr 1:2", "pomer 1-2", 0},
    TextCase{Part::czech, "a > b", "a \xAF b", 0},
    TextCase{Part::czech, "ano, ne", "ano; ne", 0},
    TextCase{Part::czech, "  dobrý   den  ", "dobry den", 0},
    TextCase{Part::czech, "žák;", "zak", 0},
    TextCase{Part::czech, ", ;žák", "zak", 0},
    TextCase{Part::czech, "жук", "???", 3}));

INSTANTIATE_TEST_SUITE_P(English, TextIntoPc, testing::Values(
    TextCase{Part::english, "café", "cafe", 0},                     // folded as the keyboard folds é
    TextCase{Part::english, "Dvořák", "Dvorak", 0},
    TextCase{Part::english, "Crème brûlée, naïve Ñandú", "Creme brulee; naive Nandu", 0},
    TextCase{Part::english, "Æsop's Straße ½", "\x92sop's Stra\xE1" "e \xAB", 0},   // no base letter: kept
    TextCase{Part::english, "“quoted” – ‘dash’…", "'quoted' - 'dash'...", 0},
    TextCase{Part::english, "2×3 m²", "2x3 m\xFD", 0},
    TextCase{Part::english, "no\u00A0break", "no break", 0},
    TextCase{Part::english, "Kraków ☃", "Krakow ?", 1},
    TextCase{Part::english, "a: b>c", "a: b>c", 0}));              // the English part may hold both

// One substitute for each character the format cannot show as itself.
INSTANTIATE_TEST_SUITE_P(Substitutes, TextIntoPc, testing::Values(
    TextCase{Part::english, "red, green,blue", "red; green; blue", 0},
    TextCase{Part::english, "one;two; three", "one; two; three", 0},
    TextCase{Part::english, "say \"hi\"", "say 'hi'", 0},
    TextCase{Part::english, "1 = one", "1 \xF0 one", 0},
    TextCase{Part::english, "#1", "No.1", 0},
    TextCase{Part::english, "a\\b/c", "a|b|c", 0},
    TextCase{Part::english, "me@home", "me(at)home", 0},
    TextCase{Part::english, "C++", "C\xC5\xC5", 0},
    TextCase{Part::english, "50%", "50pct", 0},
    TextCase{Part::english, "hey!", "hey\xAD", 0},
    TextCase{Part::english, "snake_case", "snake-case", 0},
    TextCase{Part::english, "the end;", "the end", 0}));

// Whatever the text, its display form can be written as a record line.
TEST(TextIntoPc, EveryPrintableCharacterCanBeEncoded)
{
    std::u32string all;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        all += c;
    TextCounts counts;
    std::string czech = czech_part(all, counts);
    std::string english = english_part(all, counts);
    std::string decoded = decoded_line({czech, english});
    EXPECT_NO_THROW(encode_shortest(decoded)) << decoded;
    EXPECT_EQ(czech.find_first_of(":>"), std::string::npos);
    EXPECT_EQ(counts.unmappable, 0);
}

// A letter typed at the keyboard and the same letter in the dictionary come
// out as the same byte, in either part, so that typed accents find records
// written without them and every letter shown can be typed.
TEST(TextIntoPc, BothPartsFoldAsTheKeyboardDoes)
{
    for (char32_t c = 0xC0; c < 0x180; ++c) {
        int typed = keyboard_char(c);
        if (typed < 0)
            continue;
        TextCounts counts;
        std::string english = english_part(std::u32string(1, c), counts);
        EXPECT_EQ(english, std::string(1, static_cast<char>(typed))) << "U+" << std::hex << static_cast<unsigned>(c);
        if (fold_diacritic(c) == 0)
            continue;
        std::string czech = czech_part(std::u32string(1, c), counts);
        EXPECT_EQ(czech, std::string(1, lower_pc(static_cast<char>(typed)))) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

TEST(Utf8, RefusesMalformedText)
{
    for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xE2\x82"})
        EXPECT_FALSE(decode_utf8(bad)) << bad;
    EXPECT_EQ(decode_utf8("ř€😀"), std::u32string(U"ř€😀"));
}

}  // namespace
}  // namespace vt::mkdic
