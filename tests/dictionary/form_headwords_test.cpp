// The headwords a word leads to through the forms file.
#include "tests/support/side_files_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::test {
namespace {

// A word typed in UTF-8.
Word typed_word(std::string_view typed)
{
    Word word;
    EXPECT_EQ(make_word(typed, word).what, WordProblem::What::none) << typed;
    return word;
}

// The headwords a form leads to: a word typed in capitals with accents
// keeps the forms spelled so, lowered; a headword two forms lead to comes
// once.
TEST(FormHeadwords, OfAFormAsTypedAndEachOnce)
{
    TempDir dir;
    SideFiles side = side_files_with(
        dir, "akci\takci\takce\t1\t4\takcí\takce\t1\t4\nzeny\tzeny\tzen\t2\t8\tženy\tžena\t3\t12\n", "");
    auto headwords = [&](const Word& word) {
        std::vector<std::string> names;
        for (const HeadwordOfForm& h : headwords_of_form(*side.forms, word))
            names.push_back(h.headword);
        return names;
    };
    EXPECT_EQ(headwords(prompt_word("akci")), std::vector<std::string>{"akce"});
    EXPECT_EQ(headwords(prompt_word("zeny")), (std::vector<std::string>{"zen", "žena"}));
    EXPECT_EQ(headwords(typed_word("ŽENY")), std::vector<std::string>{"žena"});
    EXPECT_EQ(headwords(typed_word("ženy")), std::vector<std::string>{"žena"});
    EXPECT_EQ(headwords(typed_word("ZENY")), (std::vector<std::string>{"zen", "žena"}));
}

}  // namespace
}  // namespace vt::test
