/*
 * Checks a table that gives each distinct text a number, in order of first arrival, and finds it
 * again both ways: number to text and text to number.
 */
#include "mkdic/interned_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::mkdic {
namespace {

TEST(InternedTexts, EachTextOnceNumberedInTheOrderItCame)
{
    InternedTexts texts;
    // The explicit length keeps the NUL inside the text; a plain literal would stop at "p".
    const std::vector<std::string> added = {"pes", "", "psa", "pes", std::string("p\0s", 3), "", "psa"};
    const std::vector<InternedTexts::Id> expected = {0, 1, 2, 0, 3, 1, 2};
    for (std::size_t i = 0; i < added.size(); ++i)
        EXPECT_EQ(texts.add(added[i]), expected[i]) << i;
    EXPECT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3], std::string_view("p\0s", 3));
    EXPECT_EQ(texts.find("psa"), 2u);
    // A mere prefix of the stored "psa" is no match.
    EXPECT_EQ(texts.find("ps"), InternedTexts::none);
    EXPECT_EQ(InternedTexts().find(""), InternedTexts::none);
}

TEST(InternedTexts, KeepsEveryTextAcrossItsGrowth)
{
    InternedTexts texts;
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(texts.add(std::to_string(i)), static_cast<InternedTexts::Id>(i));
    // Looked up only after all 5000 are in, so that early numbers are tested against later growth.
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(texts.find(std::to_string(i)), static_cast<InternedTexts::Id>(i));
        ASSERT_EQ(texts[static_cast<InternedTexts::Id>(i)], std::to_string(i));
    }
    EXPECT_EQ(texts.find("5000"), InternedTexts::none);
}

}  // namespace
}  // namespace vt::mkdic
