// The program in a real terminal: a fixture that starts it in a fresh folder
// and walks the dialogue up to its prompt, for tests that look at whole
// screens. Write the folder's files (dir.write) before start().
#pragma once

#include "tests/e2e/terminal.h"
#include "tests/support/prompt_text.h"
#include "tests/support/six_records.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace vt::e2e {

using test::six_records;

inline constexpr std::string_view question = " Would you like instructions? (y/n): ";
using test::prompt_first_row;
using test::prompt_second_row;
inline constexpr int prompt_row = 5;             // the row the user types on
inline constexpr int first_result_row = 6;

class ProgramTest : public testing::Test {
protected:
    void start()
    {
        if (as_job)
            term.start_as_job(program_path(), dir.path());
        else
            term.start(program_path(), dir.path());
    }

    // Start-up up to the instructions question: the introduction screen
    // and the key that ends it.
    void reach_question()
    {
        start();
        ASSERT_TRUE(term.wait_for_text("<Press ENTER to Continue>"));
        term.press(Key::enter);
        ASSERT_TRUE(term.wait_until([&] { return term.row_full(4).starts_with(question); },
                                    "the instructions question on row 4"));
    }

    // Start-up up to the first prompt, declining the instructions.
    void reach_prompt()
    {
        ASSERT_NO_FATAL_FAILURE(reach_question());
        term.type("n");
        ASSERT_TRUE(wait_for_fresh_prompt());
    }

    // The banner and the prompt on a screen with nothing below them, the
    // cursor after the prompt: the screen was cleared and drawn anew.
    testing::AssertionResult wait_for_fresh_prompt()
    {
        const std::string_view second_row_trimmed =
            prompt_second_row.substr(0, prompt_second_row.size() - 1);
        const Position after_prompt{prompt_row, int(prompt_second_row.size()) + 1};
        return term.wait_until(
            [&] {
                if (term.row_text(4) != prompt_first_row ||
                    term.row_text(prompt_row) != second_row_trimmed ||
                    term.cursor() != after_prompt)
                    return false;
                for (int r = first_result_row; r <= Terminal::rows; ++r)
                    if (!term.row_text(r).empty())
                        return false;
                return true;
            },
            "a fresh prompt");
    }

    // A line typed at the prompt, ended with Enter.
    void enter(std::string_view line)
    {
        term.type(line);
        term.press(Key::enter);
    }

    vt::test::TempDir dir;
    Terminal term;
    bool as_job = false;   // started as a shell's job: stop signals stop it
};

// Whether every cell passes ok; names the first cells that do not.
inline testing::AssertionResult every_cell(const Terminal& term,
                                           const std::function<bool(const Cell&)>& ok,
                                           std::string_view what)
{
    int wrong = 0;
    testing::AssertionResult result = testing::AssertionFailure();
    for (int r = 1; r <= term.height(); ++r)
        for (int c = 1; c <= term.width(); ++c) {
            Cell cell = term.cell(r, c);
            if (ok(cell))
                continue;
            if (++wrong <= 5)
                result << "\n  row " << r << ", column " << c << " '" << cell.text << "': "
                       << cell.fg << " on " << cell.bg;
        }
    if (wrong == 0)
        return testing::AssertionSuccess();
    return result << "\n  " << wrong << " cells not " << what << "\n" << term.screen_text();
}

// Every cell, blank or not, in text colour fg on background bg of the PC palette.
inline testing::AssertionResult all_cells_are(const Terminal& term, int fg, int bg)
{
    return every_cell(
        term, [=](const Cell& cell) { return cell.fg.is_pc(fg) && cell.bg.is_pc(bg); },
        "colour " + std::to_string(fg) + " on " + std::to_string(bg));
}

// Every cell in the terminal's own colours, as before the program ran.
inline testing::AssertionResult all_cells_default(const Terminal& term)
{
    return every_cell(
        term, [](const Cell& cell) { return cell.fg.is_default && cell.bg.is_default; },
        "in the default colours");
}

}  // namespace vt::e2e
