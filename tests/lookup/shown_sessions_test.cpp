// The sessions of verbatrove-lookup that the README and the manual page
// show are the program's own: each "$ " line is run by the shell in data/
// with the built program, and what it writes (stdout and stderr together)
// must be the lines the text shows after it. A command that the text marks
// as needing hunspell-cs runs only where the build's forms came from it.
#include "platform/charset.h"
#include "tests/support/read_file.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vt::test {
namespace {

const std::string program = VT_LOOKUP;
const std::string program_folder = program.substr(0, program.rfind('/'));

std::string source_file(const std::string& name)
{
    std::string text = read_file(VT_SOURCE_DIR "/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

std::vector<std::string> lines_between(const std::string& text, const std::string& first,
                                       const std::string& end)
{
    std::size_t start = text.find(first);
    EXPECT_NE(start, std::string::npos) << first;
    std::size_t stop = text.find(end, start);
    std::vector<std::string> lines;
    std::istringstream in(text.substr(start, stop - start));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

void replace_all(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// A character named by its code point, \[uXXXX], as UTF-8.
void replace_code_points(std::string& line)
{
    for (std::size_t at = 0; (at = line.find("\\[u", at)) != std::string::npos;) {
        std::size_t end = line.find(']', at);
        ASSERT_NE(end, std::string::npos) << line;
        auto code_point = static_cast<char32_t>(std::stoul(line.substr(at + 3, end - at - 3), nullptr, 16));
        char utf8[4];
        line.replace(at, end + 1 - at, utf8, utf8_encode(code_point, utf8));
    }
}

// The few roff escapes the manual page's example uses, as they print.
std::string unroff(std::string line)
{
    replace_all(line, "\\(aq", "'");
    replace_all(line, "\\('a", "á");
    replace_code_points(line);
    replace_all(line, "\\(->", "→");
    replace_all(line, "\\-", "-");
    replace_all(line, "\\e", "\\");
    return line;
}

constexpr const char* needs_hunspell = "# needs hunspell-cs";

bool forms_from_hunspell()
{
    std::string text = read_file(VT_FORMS_REPORT);
    EXPECT_FALSE(text.empty()) << VT_FORMS_REPORT;
    return text.find("(hunspell in ") != std::string::npos;
}

// Runs every command of a session and compares its output with the text;
// returns the commands left out for want of hunspell-cs.
std::string expect_session_holds(const std::vector<std::string>& lines)
{
    const bool hunspell = forms_from_hunspell();
    std::string left_out;
    int commands = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("$ ", 0) != 0 || lines[i] == "$ cd data")
            continue;
        std::string command = lines[i].substr(2);
        const std::size_t mark = command.find(needs_hunspell);
        if (mark != std::string::npos) {
            command.erase(command.find_last_not_of(' ', mark - 1) + 1);
            if (!hunspell) {
                if (!left_out.empty())
                    left_out += "; ";
                left_out += command;
                continue;
            }
        }
        std::string shown;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].rfind("$ ", 0) != 0; ++j)
            shown += lines[j] + "\n";
        replace_all(command, "../build/", program_folder + "/");
        ProgramRun run = run_program("/bin/bash", {"-c", "PATH='" + program_folder + "':$PATH; (" + command + ") 2>&1"},
                                     VT_SOURCE_DIR "/data");
        EXPECT_EQ(run.out, shown) << command;
        ++commands;
    }
    EXPECT_GE(commands, 3);
    return left_out;
}

void skip_if_left_out(const std::string& left_out)
{
    if (!left_out.empty())
        GTEST_SKIP() << "left out without hunspell-cs (the build's forms are the irregular list's): " << left_out;
}

TEST(ShownSessions, Readme)
{
    std::vector<std::string> lines =
        lines_between(source_file("README.md"), "$ cd data\n", "```");
    skip_if_left_out(expect_session_holds(lines));
}

TEST(ShownSessions, ManualPage)
{
    std::vector<std::string> lines;
    for (const std::string& line : lines_between(source_file("docs/man/verbatrove-lookup.1"), ".SH EXAMPLES", ".EE"))
        lines.push_back(unroff(line));
    skip_if_left_out(expect_session_holds(lines));
}

}  // namespace
}  // namespace vt::test
