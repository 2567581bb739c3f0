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

// A headword's mark says what the form is of it, and reads back as written;
// from the prompt, a headword reached both as made from (zadaná) and as an
// inflection (zadána) is an inflection.
TEST(FormHeadwords, MarksSayWhatAFormIsOfItsHeadword)
{
    struct Case {
        bool negated;
        Derivation derivation;
        const char* mark;
    };
    const Case cases[] = {
        {false, Derivation::none, ""},
        {true, Derivation::none, " (ne-)"},
        {false, Derivation::participle, " (part.)"},
        {true, Derivation::participle, " (ne-, part.)"},
        {false, Derivation::verbal_noun, " (noun)"},
        {true, Derivation::verbal_noun, " (ne-, noun)"},
        {false, Derivation::adjective, " (adj.)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form_mark(c.negated, c.derivation), c.mark);
        std::string line;
        append_forms_line(line, "zadany", {{"zadaný", "zadat", {1, 4}, c.negated, c.derivation}});
        EXPECT_EQ(line, std::string("zadany\tzadaný\tzadat") + c.mark + "\t1\t4\n");
        std::string_view entries(line);
        entries.remove_prefix(forms_line_key(line).size());
        entries.remove_suffix(1);  // the newline
        std::vector<FormEntry> read = read_forms_entries(entries);
        ASSERT_EQ(read.size(), 1u) << c.mark;
        EXPECT_EQ(read[0].headword, "zadat") << c.mark;
        EXPECT_EQ(read[0].negated, c.negated) << c.mark;
        EXPECT_EQ(read[0].derivation, c.derivation) << c.mark;
    }

    TempDir dir;
    SideFiles side = side_files_with(dir, "zadana\tzadaná\tzadat (part.)\t1\t4\tzadána\tzadat\t1\t4\n", "");
    std::vector<HeadwordOfForm> prompt = headwords_of_form(*side.forms, prompt_word("zadana"));
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_EQ(prompt[0].derivation, Derivation::none);
    std::vector<HeadwordOfForm> typed = headwords_of_form(*side.forms, typed_word("zadaná"));
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].derivation, Derivation::participle);
}

}  // namespace
}  // namespace vt::test
