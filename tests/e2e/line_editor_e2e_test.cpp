// The line editor on a real terminal, where a line longer than the 31
// columns after the prompt wraps onto the next row: Backspace and Esc must
// take the characters off the screen on both sides of the wrap.
#include "tests/e2e/program.h"
#include "tests/support/typed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vt::e2e {
namespace {

using test::first_characters;
using test::shown_word;
using test::typed_word;

constexpr int room_after_prompt = Terminal::columns - int(prompt_second_row.size());
constexpr int next_row = prompt_row + 1;

std::string trimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class LineEditor : public ProgramTest {
protected:
    void SetUp() override { dir.write("$vtrove.dic", std::string(six_records)); }

    // The prompt's row and the next hold exactly the prompt and shown,
    // wrapped at column 80.
    bool shows(std::string_view shown) const
    {
        const std::string line = std::string(prompt_second_row) + std::string(shown);
        const std::size_t columns = Terminal::columns;
        return term.row_text(prompt_row) == trimmed(line.substr(0, columns)) &&
               term.row_text(next_row) == trimmed(line.size() > columns ? line.substr(columns) : "");
    }

    testing::AssertionResult wait_for_line(std::string_view shown)
    {
        return term.wait_until([&] { return shows(shown); }, "the line " + std::string(shown));
    }

    testing::AssertionResult wait_for_line(std::string_view shown, Position cursor)
    {
        return term.wait_until([&] { return shows(shown) && term.cursor() == cursor; },
                               "the line " + std::string(shown) + " with the cursor after it");
    }

    void backspace(int times)
    {
        for (int i = 0; i < times; ++i)
            term.press(Key::backspace);
    }
};

struct EraseCase {
    const char* name;
    int typed;           // characters of the word
    int backspaces;
    Position cursor;     // after the last character; on column 80 in the pending wrap
};

// One session runs them in turn, each line then erased with Esc.
TEST_F(LineEditor, BackspaceAndEscTakeTheCharactersOffOnBothSidesOfTheWrap)
{
    static_assert(room_after_prompt == 31);
    const EraseCase cases[] = {
        {"from the pending wrap after column 80", 31, 1, {prompt_row, 80}},
        {"the first character of the next row", 32, 1, {next_row, 1}},
        {"back over the wrap", 32, 2, {prompt_row, 80}},
        {"back over the wrap and on", 40, 15, {prompt_row, 75}},
        {"within the next row", 40, 5, {next_row, 5}},
    };
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    for (const EraseCase& c : cases) {
        SCOPED_TRACE(c.name);
        term.type(first_characters(typed_word, c.typed));
        ASSERT_TRUE(wait_for_line(shown_word.substr(0, std::size_t(c.typed))));
        backspace(c.backspaces);
        ASSERT_TRUE(wait_for_line(shown_word.substr(0, std::size_t(c.typed - c.backspaces)), c.cursor));
        term.press(Key::escape);
        ASSERT_TRUE(wait_for_fresh_prompt()) << "Esc clears the line on both rows";
    }
}

TEST_F(LineEditor, TheLookUpGetsTheLineAsEditedAcrossTheWrap)
{
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    term.type(typed_word);
    ASSERT_TRUE(wait_for_line(shown_word));
    backspace(15);
    const std::string_view kept = shown_word.substr(0, 25);
    ASSERT_TRUE(wait_for_line(kept, {prompt_row, int(prompt_second_row.size()) + 26}));
    ASSERT_EQ(kept, "prilisny zlutoucky kun up");

    term.type("ěl ďábelské");
    const std::string edited = std::string(kept) + "el dabelske";
    ASSERT_TRUE(wait_for_line(edited, {next_row, 6}));
    term.press(Key::enter);
    const int summary_row = next_row + 2;
    ASSERT_TRUE(term.wait_for_row(summary_row, " No hit(s) found for " + edited + " in 6 records"));
    EXPECT_EQ(term.row_text(summary_row - 1), "") << term.screen_text();
    EXPECT_TRUE(shows(edited)) << term.screen_text();
}

}  // namespace
}  // namespace vt::e2e
