// A window resized at the prompt, while a line is being typed: the screen
// is drawn again as a clear at the new size would leave it, so that
// erasing, typing on and the look-up show and get exactly the line being
// edited. Each case runs on a terminal that cuts its rows where they stand
// and on one that flows wrapped rows anew.
#include "console/escape_sequences.h"
#include "tests/e2e/program.h"
#include "tests/support/typed_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::e2e {
namespace {

using test::first_characters;
using test::shown_word;
using test::typed_word;

std::vector<std::string> characters(std::string_view utf8)
{
    std::vector<std::string> out;
    for (char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 || out.empty())
            out.emplace_back();
        out.back() += c;
    }
    return out;
}

struct Screen {
    std::vector<std::string> rows;   // without trailing blanks
    Position cursor;
    bool operator==(const Screen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Screen& screen)
{
    out << "screen (" << screen.cursor << " for the cursor):\n";
    for (std::size_t r = 0; r < screen.rows.size(); ++r)
        out << (r < 9 ? " " : "") << r + 1 << " |" << screen.rows[r] << "\n";
    return out;
}

// What lines leave on a cleared screen of height x width, each wrapped at
// the last column, the top rows scrolled away when they do not all fit,
// and the cursor after the last line.
Screen laid_out(const std::vector<std::string>& lines, int height, int width)
{
    Screen screen;
    int last_length = 0;
    for (const std::string& line : lines) {
        const std::vector<std::string> chars = characters(line);
        last_length = int(chars.size());
        std::size_t at = 0;
        do {
            std::string row;
            for (std::size_t c = at; c < chars.size() && c < at + std::size_t(width); ++c)
                row += chars[c];
            row.erase(row.find_last_not_of(' ') + 1);
            screen.rows.push_back(row);
            at += std::size_t(width);
        } while (at < chars.size());
    }
    const bool pending_wrap = last_length > 0 && last_length % width == 0;
    screen.cursor = {int(screen.rows.size()), pending_wrap ? width : last_length % width + 1};
    const int scrolled = std::max(0, int(screen.rows.size()) - height);
    screen.rows.erase(screen.rows.begin(), screen.rows.begin() + scrolled);
    screen.cursor.row -= scrolled;
    screen.rows.resize(std::size_t(height));
    return screen;
}

Screen screen_of(const Terminal& term)
{
    Screen screen{{}, term.cursor()};
    for (int r = 1; r <= term.height(); ++r)
        screen.rows.push_back(term.row_text(r));
    return screen;
}

struct Size {
    int rows, columns;
};

struct ResizeCase {
    const char* name;
    int typed;                 // characters of the word before the resizes
    std::vector<Size> sizes;   // one after the other, without a key between
    int backspaces;            // after the resizes
    std::string_view more;     // typed after the backspaces, UTF-8
    std::string_view more_shown;
};

struct Param {
    ResizeCase resize;
    Reflow reflow;
};

void PrintTo(const Param& p, std::ostream* out)
{
    *out << p.resize.name << (p.reflow == Reflow::rows ? " with rows flowed" : " with rows cut");
}

class Resize : public ProgramTest, public testing::WithParamInterface<Param> {
protected:
    void SetUp() override { dir.write("$vtrove.dic", std::string(six_records)); }

    // The banner's rows as drawn on 80 columns, then the prompt's, the last
    // one with line after it.
    std::vector<std::string> prompt_screen(const std::string& line) const
    {
        return {banner[0], banner[1], banner[2], std::string(prompt_first_row),
                std::string(prompt_second_row) + line};
    }

    testing::AssertionResult wait_for(const std::vector<std::string>& lines, std::string_view what)
    {
        const Screen want = laid_out(lines, term.height(), term.width());
        testing::AssertionResult shown =
            term.wait_until([&] { return screen_of(term) == want; }, what);
        if (!shown)
            return shown << "wanted " << want;
        return all_cells_are(term, 0, 7);
    }

    std::vector<std::string> banner;
};

TEST_P(Resize, KeepsTheEditedLineRightAtTheNewSize)
{
    const ResizeCase& c = GetParam().resize;
    ASSERT_NO_FATAL_FAILURE(reach_prompt());
    for (int r = 1; r <= 3; ++r)
        banner.push_back(term.row_text(r));
    std::string shown(shown_word.substr(0, std::size_t(c.typed)));
    term.type(first_characters(typed_word, c.typed));
    ASSERT_TRUE(wait_for(prompt_screen(shown), "the line typed on 80 columns"));

    std::size_t output_before = 0;
    for (const Size& size : c.sizes) {
        output_before = term.output().size();
        term.resize(size.rows, size.columns, GetParam().reflow);
    }
    // The screen drawn anew, not what the terminal made of the old one.
    ASSERT_TRUE(term.wait_until(
        [&] { return term.output().find(escape::erase_screen, output_before) != std::string::npos; },
        "a clear after the last resize"));
    ASSERT_TRUE(wait_for(prompt_screen(shown), "the screen drawn at the new size"));

    for (int i = 0; i < c.backspaces; ++i)
        term.press(Key::backspace);
    shown.resize(shown.size() - std::size_t(c.backspaces));
    ASSERT_TRUE(wait_for(prompt_screen(shown), "the line after the backspaces"));

    term.type(c.more);
    shown += c.more_shown;
    ASSERT_TRUE(wait_for(prompt_screen(shown), "the line typed on"));

    term.press(Key::enter);
    std::vector<std::string> looked_up = prompt_screen(shown);
    looked_up.insert(looked_up.end(), {"", " No hit(s) found for " + shown + " in 6 records"});
    ASSERT_TRUE(wait_for(looked_up, "the look-up of the edited line"));
    term.type("k");
    ASSERT_TRUE(wait_for(prompt_screen(""), "a fresh prompt at the new size"));
    enter("x");
    ExitStatus status = term.wait_exit();
    EXPECT_TRUE(status.exited_with(0)) << status << "\n" << term.screen_text();
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
}

// The prompt's row takes 49 columns: the 40 characters wrap on 80 columns
// after their 31st, and on 60 after their 11th.
const ResizeCase resize_cases[] = {
    {"NarrowerWhileTheLineWraps", 40, {{25, 60}}, 15, "ěl ďábelské", "el dabelske"},
    {"WiderSoTheLineFitsOneRow", 40, {{25, 120}}, 15, "ěl ďábelské", "el dabelske"},
    {"NarrowerBeforeTheLineWraps", 5, {{25, 52}}, 5, "ťas", "tas"},
    {"NarrowerThanThePrompt", 3, {{25, 40}}, 2, "el", "el"},
    {"WiderThenNarrowerAgain", 40, {{25, 120}, {25, 60}, {30, 100}, {25, 80}}, 15, "ěl", "el"},
    {"FewerRowsThanTheScreenHolds", 40, {{8, 60}}, 15, "ěl ďábelské", "el dabelske"},
};

std::vector<Param> params()
{
    std::vector<Param> out;
    for (const ResizeCase& c : resize_cases)
        for (Reflow reflow : {Reflow::none, Reflow::rows})
            out.push_back({c, reflow});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, Resize, testing::ValuesIn(params()),
                         [](const testing::TestParamInfo<Param>& param_info) {
                             return std::string(param_info.param.resize.name) +
                                    (param_info.param.reflow == Reflow::rows ? "RowsFlowed" : "RowsCut");
                         });

}  // namespace
}  // namespace vt::e2e
