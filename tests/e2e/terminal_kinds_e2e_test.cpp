// The program on terminals other than a UTF-8 xterm: a dumb terminal, which
// takes no colours and no cursor control, and a terminal in a locale whose
// character set is Latin-2. The dialogue works the same on each.
#include "tests/e2e/program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vt::e2e {
namespace {

// Runs the whole dialogue in other environments and checks mainly the bytes the program writes,
// since a dumb or Latin-2 terminal gives no screen position or UTF-8 text to rely on. The fixture
// writes the dictionary, env(1) changes the environment and becomes the program, and the terminal
// records the output. Each test then alternates a wait with the keys that the awaited prompt
// takes. Byte waits count over the whole run, so a prompt that comes back is awaited with a higher
// count.
class OtherTerminal : public ProgramTest {
protected:
    void SetUp() override { dir.write("$vtrove.dic", std::string(six_records) + "<reka>river\n"); }

    // The program, with env's arguments changing its environment.
    void start_with(std::vector<std::string> env_arguments)
    {
        // The program goes last: env takes its options and NAME=value arguments first, and the
        // first argument that is neither is the command to run. Going through env also lets a test
        // remove a variable, which start() cannot do, as its extra entries only add.
        env_arguments.push_back(program_path());
        term.start("/usr/bin/env", dir.path(), env_arguments);
    }

    // Waits until the program has written bytes count times in all.
    testing::AssertionResult wait_for_output(std::string_view bytes, int count = 1)
    {
        // The count covers everything since the start. Waiting for a second prompt with count 1
        // would succeed at once on the first, and the next keys would go out too early.
        return term.wait_until(
            [&] {
                int found = 0;
                for (std::size_t at = term.output().find(bytes); at != std::string::npos;
                     at = term.output().find(bytes, at + 1))
                    ++found;
                return found >= count;
            },
            "the program's output holding \"" + std::string(bytes) + "\" " + std::to_string(count) +
                " times");
    }

    // Looks once, without waiting, so call it after a wait for something written later than these
    // bytes.
    bool wrote(std::string_view bytes) const { return term.output().find(bytes) != std::string::npos; }
};

// The parameter is the list of arguments that env gets ahead of the program's path.
class DumbTerminal : public OtherTerminal,
                     public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(DumbTerminal, TheDialogueWithoutControlSequences)
{
    start_with(GetParam());
    ASSERT_TRUE(term.wait_for_text("<Press ENTER to Continue>"));
    EXPECT_TRUE(all_cells_default(term));
    term.press(Key::enter);
    ASSERT_TRUE(wait_for_output(question));
    term.type("n");
    ASSERT_TRUE(wait_for_output(prompt_second_row));
    term.type("mex");
    term.press(Key::backspace);
    term.type("l");
    term.press(Key::enter);
    ASSERT_TRUE(term.wait_for_text(" 1 hits found in Czech dictionary"));
    // Backspace is echoed as step back, blank, step back: "mex" becomes "me" on the screen, and
    // the "l" then makes it "mel", the word looked up.
    EXPECT_TRUE(wrote(std::string(prompt_second_row) + "mex\b \bl\r\n mel: sand\r\n")) << term.screen_text();
    term.type("k");
    ASSERT_TRUE(wait_for_output(prompt_second_row, 2));
    term.type("x");
    term.press(Key::enter);
    ExitStatus status = term.wait_exit();
    EXPECT_TRUE(status.exited_with(0)) << status << "\n" << term.screen_text();
    // The farewell, and the shell's prompt on a fresh row below it.
    EXPECT_EQ(term.row_text(term.cursor().row - 1), "Nashledanou!") << term.screen_text();
    EXPECT_EQ(term.cursor().column, 1);
    EXPECT_EQ(term.output().find('\x1b'), std::string::npos) << "no control sequence at all";
    EXPECT_TRUE(all_cells_default(term));
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
}

const std::vector<std::string> dumb_terms[] = {{"TERM=dumb"}, {"-u", "TERM"}, {"TERM="}};
// Paired with dumb_terms by index, so an entry added there needs its name here at the same place;
// otherwise the name lookup reads past the end.
const char* const dumb_term_names[] = {"Dumb", "Unset", "Empty"};

INSTANTIATE_TEST_SUITE_P(Terms, DumbTerminal, testing::ValuesIn(dumb_terms),
                         [](const auto& param_info) { return std::string(dumb_term_names[param_info.index]); });

TEST_F(OtherTerminal, ABreakOnADumbTerminalSendsNoControlsEither)
{
    start_with({"TERM=dumb"});
    ASSERT_TRUE(term.wait_for_text("<Press ENTER to Continue>"));
    term.type("n");
    ASSERT_TRUE(wait_for_output(question));
    term.type("n");
    ASSERT_TRUE(wait_for_output(prompt_second_row));
    term.ctrl('c');
    ExitStatus status = term.wait_exit();
    // The program must die of the signal itself; an ordinary exit with a code such as 130 would
    // not pass.
    EXPECT_TRUE(status.killed_by(SIGINT)) << status;
    EXPECT_EQ(term.output().find('\x1b'), std::string::npos);
    EXPECT_EQ(term.cursor().column, 1) << "a fresh row for the shell";
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
}

// NO_COLOR: the screens as on any terminal, cleared and with the cursor
// moved, but without a colour sequence, also at a signal's end. Empty, it
// asks for nothing.
TEST_F(OtherTerminal, NoColorDrawsTheScreensWithoutColours)
{
    // Counts the sequences that end in "m". From "\x1b[" it skips digits and semicolons and looks
    // at the next byte: "\x1b[0;37m" stops at "m" and counts, "\x1b[2J" stops at "J" and does not.
    // The npos test comes first because output may end inside a sequence.
    const auto colour_sequences = [&] {
        int found = 0;
        for (std::size_t at = term.output().find("\x1b["); at != std::string::npos;
             at = term.output().find("\x1b[", at + 1)) {
            std::size_t end = term.output().find_first_not_of("0123456789;", at + 2);
            found += end != std::string::npos && term.output()[end] == 'm';
        }
        return found;
    };
    start_with({"NO_COLOR=1"});
    ASSERT_TRUE(term.wait_for_text("<Press ENTER to Continue>"));
    term.press(Key::enter);
    // row_full keeps the trailing blanks that row_text trims, so a question ending in a blank can
    // still match.
    ASSERT_TRUE(term.wait_until([&] { return term.row_full(4).starts_with(question); }, "the question"));
    term.type("n");
    ASSERT_TRUE(wait_for_fresh_prompt());
    EXPECT_TRUE(all_cells_default(term));
    EXPECT_TRUE(wrote("\x1b[2J\x1b[H")) << "screens are still cleared";
    term.type("mel");
    term.press(Key::enter);
    ASSERT_TRUE(term.wait_for_row(first_result_row, " mel: sand"));
    term.ctrl('c');
    EXPECT_TRUE(term.wait_exit().killed_by(SIGINT));
    // Counted only after the program has ended, so that whatever it writes on the signal is
    // included.
    EXPECT_EQ(colour_sequences(), 0) << term.output();
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));

    Terminal coloured;
    coloured.start("/usr/bin/env", dir.path(), {"NO_COLOR=", program_path()});
    ASSERT_TRUE(coloured.wait_for_text("<Press ENTER to Continue>"));
    EXPECT_TRUE(all_cells_are(coloured, 0, 7)) << "an empty NO_COLOR changes nothing";
}

// The screen reads Latin-2 bytes as UTF-8, so the checks look at the bytes
// written.
TEST_F(OtherTerminal, ALatin2LocaleReadsAndWritesLatin2)
{
    vt::test::TempDir locales;
    // The slash in the output path makes localedef write the compiled locale into this folder
    // instead of the system's archive, and LOCPATH then points the C library there.
    const std::string made = "localedef -i cs_CZ -f ISO-8859-2 '" + locales.path() +
                             "/cs_CZ.ISO-8859-2' >/dev/null 2>&1";
    if (std::system(made.c_str()) != 0)
        GTEST_SKIP() << "no cs_CZ locale source to build from (Debian: locales)";
    start_with({"LOCPATH=" + locales.path(), "LANG=cs_CZ.ISO-8859-2"});
    ASSERT_TRUE(wait_for_output("<Press ENTER to Continue>"));
    EXPECT_TRUE(wrote(" +" + std::string(76, '-') + "+\r\n |" + std::string(32, ' ') + "VerbaTrove"));
    // These two bytes begin the UTF-8 form of U+2540 to U+257F, which includes the double-line box
    // characters.
    EXPECT_FALSE(wrote("\xe2\x95")) << "no box drawing in UTF-8";
    term.press(Key::enter);
    ASSERT_TRUE(wait_for_output(question));
    term.type("n");
    ASSERT_TRUE(wait_for_output(prompt_second_row));
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "e" of "eka" would join \xf8. The "l" after \xe9 further down is no hex digit, so that
    // literal needs no split.
    term.send("\xf8" "eka\r");   // řeka
    ASSERT_TRUE(wait_for_output(" 1 hits found in Czech dictionary"));
    // The accented letter comes back as a plain "r", and the search finds the unaccented record
    // that SetUp added.
    EXPECT_TRUE(wrote(std::string(prompt_second_row) + "reka\r\n reka: river\r\n"));
    term.type("k");
    ASSERT_TRUE(wait_for_output(prompt_second_row, 2));
    term.send("m\xe9l\r");       // mél
    ASSERT_TRUE(wait_for_output(" mel: sand"));
    term.type("k");
    ASSERT_TRUE(wait_for_output(prompt_second_row, 3));
    term.type("x");
    term.press(Key::enter);
    EXPECT_TRUE(term.wait_exit().exited_with(0));
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
}

}  // namespace
}  // namespace vt::e2e
