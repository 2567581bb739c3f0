// The three programs' command lines answer --help, --version and an option
// they do not know alike, without a dictionary and without a terminal.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace vt::test {
namespace {

// A program's name as its usage line and messages must spell it, and the path of the built binary
// to run.
struct Program {
    std::string name;
    std::string binary;
};

const Program programs[] = {
    {"verbatrove", VT_VERBATROVE},
    {"verbatrove-lookup", VT_LOOKUP},
    {"verbatrove-mkdic", VT_MKDIC},
};

TEST(CommandLine, EveryProgramAnswersHelpVersionAndUnknownOptions)
{
    // A folder without a dictionary: these answers must come before a program looks for one.
    TempDir empty;
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        for (const char* help : {"--help", "-h"}) {
            ProgramRun run = run_program(p.binary, {help}, empty.path());
            EXPECT_EQ(run.status, 0);
            // rfind with start 0 can match only at the very beginning, so this tests for a prefix
            // and leaves the rest of the usage text free.
            EXPECT_EQ(run.out.rfind("usage: " + p.name + " ", 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        }
        ProgramRun version = run_program(p.binary, {"--version"}, empty.path());
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, p.name + " " VT_VERSION "\n");
        EXPECT_EQ(version.err, "");

        const std::string hint = "Try '" + p.name + " --help' for more information.\n";
        for (const char* unknown : {"--bogus", "-Z"}) {
            ProgramRun run = run_program(p.binary, {unknown}, empty.path());
            // A wrong command line gives status 2 and writes to the error stream only, so that a
            // pipe reading the output gets nothing.
            EXPECT_EQ(run.status, 2) << unknown;
            EXPECT_EQ(run.out, "") << unknown;
            EXPECT_EQ(run.err, p.name + ": unknown option " + unknown + "\n" + hint) << unknown;
        }
    }
}

TEST(CommandLine, InteractiveHelpNamesItsOptionsFilesAndManualPage)
{
    TempDir empty;
    ProgramRun run = run_program(VT_VERBATROVE, {"--help"}, empty.path());
    for (const char* text : {"--help", "--version", "$vtrove.dic", "$vtrove.tx2", "share/verbatrove",
                             "NO_COLOR", "man verbatrove"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "no control sequence";
}

// Words that are not options are ignored, as they always were; so is
// everything after "--". An option after a word still counts.
TEST(CommandLine, InteractiveIgnoresWordsButNotOptions)
{
    TempDir dir;
    dir.write("$vtrove.dic", "<pes>dog\n");
    // The blank and n pass the opening without the instruction pages, pes is the word looked up,
    // and x ends the dialogue.
    const std::string keys = " npes\n x\n";
    ProgramRun plain = run_program(VT_VERBATROVE, {}, dir.path(), keys);
    // The runs below are compared with this one, so it must first be shown to work; otherwise
    // equal failures would pass.
    ASSERT_EQ(plain.status, 0);
    ASSERT_NE(plain.out.find("pes: dog"), std::string::npos) << plain.out;
    // The first list is spelled out as a vector because the bare braces after it give the compiler
    // no element type to deduce.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"pes"}, {"--", "--bogus"}, {"-"}, {"a", "b"}}) {
        ProgramRun run = run_program(VT_VERBATROVE, args, dir.path(), keys);
        EXPECT_EQ(run.status, 0) << args[0];
        EXPECT_EQ(run.out, plain.out) << args[0];
        EXPECT_EQ(run.err, "") << args[0];
    }
    // Keys are supplied here too, yet the version line must be the whole output: the option is
    // acted on before any dialogue starts.
    ProgramRun late = run_program(VT_VERBATROVE, {"pes", "--version"}, dir.path(), keys);
    EXPECT_EQ(late.out, "verbatrove " VT_VERSION "\n");
    ProgramRun valued = run_program(VT_VERBATROVE, {"--help=all"}, dir.path(), keys);
    EXPECT_EQ(valued.status, 2);
    EXPECT_EQ(valued.err.rfind("verbatrove: option --help takes no value\n", 0), 0u) << valued.err;
}

// --keys runs no dialogue: each key read is named with its codes, Esc and a
// letter at once being Alt and the letter, until Ctrl-D.
TEST(CommandLine, InteractiveKeysNamesEachKeyRead)
{
    TempDir empty;
    // The input is a, Esc with P, the cursor-up sequence, Enter, Ctrl-D and z. The z must not be
    // listed, as reading ends at Ctrl-D. Keys without a character print two codes, 0 and the scan
    // code.
    ProgramRun run = run_program(VT_VERBATROVE, {"--keys"}, empty.path(), "a\x1bP\x1b[A\r\x04z");
    EXPECT_EQ(run.status, 0);
    // Skips the first line, whose wording is not tested here. Without any line end, npos + 1 is 0
    // and the whole output is compared.
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
              "a            97\n"
              "Alt+P        0 25\n"
              "Up           0 72\n"
              "Enter        13\n");
    EXPECT_EQ(run.err, "");
}

// Esc and P at once is Alt+P, which the line passes over, however much is
// typed after it: the word looked up is the one typed.
TEST(CommandLine, InteractiveKeepsTheKeysAfterEscAndALetter)
{
    TempDir dir;
    dir.write("$vtrove.dic", "<abcd>x\n");
    // Only if ab and cd are joined, with neither P nor Esc between them, does the line read abcd
    // and hit the one entry.
    ProgramRun run = run_program(VT_VERBATROVE, {}, dir.path(), " nab\x1bPcd\n x\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(" abcd: x\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("No hit"), std::string::npos) << run.out;
}

// The bash completion of a command line: the words so far, the last the one
// being completed, and the replies, sorted and joined by blanks.
struct Completion {
    std::vector<std::string> words;
    std::string replies;
};

std::string complete(const std::string& file, const std::string& function, const std::string& folder,
                     const std::vector<std::string>& words)
{
    // The word after the script becomes $0, then come the file, the function and the index of the
    // last word. After the shift the remaining arguments fill COMP_WORDS. Sorting under LC_ALL=C
    // keeps the order the same in every locale. With no replies printf still writes one empty
    // line, so the result is an empty string.
    std::vector<std::string> args = {
        "-c",
        "source \"$1\"; fn=$2; COMP_CWORD=$3; shift 3; COMP_WORDS=(\"$@\"); $fn;"
        " mapfile -t sorted < <(printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort); echo \"${sorted[*]}\"",
        "bash", file, function, std::to_string(words.size() - 1)};
    args.insert(args.end(), words.begin(), words.end());
    ProgramRun run = run_program("/bin/bash", args, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Drops the line end that echo adds.
    return run.out.substr(0, run.out.size() - 1);
}

TEST(BashCompletion, OptionsAndFileNames)
{
    // One dictionary, one text file and one folder, so that each case shows which kinds of name an
    // option accepts.
    TempDir dir;
    dir.write("my.dic", "");
    dir.write("a.tsv", "");
    std::filesystem::create_directory(dir.path() + "/dictd");
    const std::string lookup = VT_SOURCE_DIR "/lookup/verbatrove-lookup.bash";
    // Bash splits a word at "=", so --dictionary=a arrives as three words and needs its own case.
    // A plain word to look up gets no replies, and after "--" options are no longer offered.
    const Completion lookup_cases[] = {
        {{"verbatrove-lookup", "--js"}, "--json"},
        {{"verbatrove-lookup", "--ve"}, "--verbose --version"},
        {{"verbatrove-lookup", "-c", "-d", "m"}, "my.dic"},
        {{"verbatrove-lookup", "--dictionary", ""}, "a.tsv dictd my.dic"},
        {{"verbatrove-lookup", "--dictionary", "=", "a"}, "a.tsv"},
        {{"verbatrove-lookup", "pe"}, ""},
        {{"verbatrove-lookup", "--", "--c"}, ""},
    };
    for (const Completion& c : lookup_cases)
        EXPECT_EQ(complete(lookup, "_verbatrove_lookup", dir.path(), c.words), c.replies) << c.words.back();

    const std::string mkdic = VT_SOURCE_DIR "/mkdic/verbatrove-mkdic.bash";
    // The two options that take a folder offer only dictd, and -o only the existing .dic file. A
    // source argument after -o and its value offers the .tsv file.
    const Completion mkdic_cases[] = {
        {{"verbatrove-mkdic", "--fr"}, "--freedict-eng-ces"},
        {{"verbatrove-mkdic", "--no"}, "--no-forms --no-hunspell"},
        {{"verbatrove-mkdic", "--hunspell", ""}, "dictd"},
        {{"verbatrove-mkdic", "--freedict-eng-ces", ""}, "dictd"},
        {{"verbatrove-mkdic", "-o", "m"}, "my.dic"},
        {{"verbatrove-mkdic", "--check", ""}, "a.tsv dictd my.dic"},
        {{"verbatrove-mkdic", "-o", "x.dic", "a"}, "a.tsv"},
    };
    for (const Completion& c : mkdic_cases)
        EXPECT_EQ(complete(mkdic, "_verbatrove_mkdic", dir.path(), c.words), c.replies) << c.words.back();
}

// An option that --help names and the completion does not offer is one
// the completion has not caught up with.
TEST(BashCompletion, OffersEveryOptionThatHelpNames)
{
    TempDir empty;
    // An option must not touch a letter, digit or hyphen on either side, so --no-forms is not also
    // read as -f. The lookahead does not use up the character after a match, which leaves it to
    // serve as the separator before the next option.
    const std::regex option(R"((?:^|[^A-Za-z0-9-])(--[a-z][a-z-]*[a-z]|-[a-z])(?![A-Za-z0-9-]))");
    for (const Program& p : programs) {
        // This name is shorter than the prefix cut off below, and substr would throw.
        if (p.name == "verbatrove")
            continue;
        SCOPED_TRACE(p.name);
        // For verbatrove-lookup this gives the folder lookup and, below, the function
        // _verbatrove_lookup.
        const std::string folder = p.name.substr(std::string("verbatrove-").size());
        const std::string file = VT_SOURCE_DIR "/" + folder + "/" + p.name + ".bash";
        std::string function = "_" + p.name;
        std::replace(function.begin(), function.end(), '-', '_');
        // Blanks at both ends let every option be searched for with a blank on each side, so that
        // --no would not be found inside --no-forms.
        const std::string offered = std::string(" ").append(complete(file, function, empty.path(), {p.name, "-"})).append(" ");
        const std::string help = run_program(p.binary, {"--help"}, empty.path()).out;
        int named = 0;
        for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it, ++named)
            EXPECT_NE(offered.find(std::string(" ").append((*it)[1].str()).append(" ")), std::string::npos) << (*it)[1].str();
        // Guards against a pattern that matches nothing, with which the loop would pass without
        // checking anything.
        EXPECT_GT(named, 3);
    }
}

}  // namespace
}  // namespace vt::test
