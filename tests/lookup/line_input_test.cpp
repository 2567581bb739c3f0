/*
 * Checks how LineInput splits a descriptor's bytes into lines: each case is written to a temporary
 * file, read back through a fresh reader, and the lines it hands over are compared with those
 * expected.
 */
#include "lookup/line_input.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace vt::lookup {
namespace {

std::vector<std::string> lines_of(const std::string& input)
{
    test::TempDir dir;
    dir.write("input", input);
    int fd = ::open((dir.path() + "/input").c_str(), O_RDONLY | O_CLOEXEC);
    LineInput reader(fd);
    std::vector<std::string> lines;
    std::string line;
    // Any result other than a line ends the loop, so a read that failed would show up as missing
    // lines.
    while (reader.next(line) == LineInput::Result::line)
        lines.push_back(line);
    ::close(fd);
    return lines;
}

// A line longer than the reader keeps comes as its start, and the next line
// starts cleanly after it, however long it ran; shorter lines come whole.
TEST(LineInput, HandsOverEachLineAndOnlyTheStartOfAVeryLongOne)
{
    const std::size_t kept = LineInput::kept_bytes;
    const std::string start(kept, 'a');
    const struct {
        const char* what;
        std::string input;
        std::vector<std::string> lines;
    } cases[] = {
        {"line ends", "pes\nmel\r\n\nkocka", {"pes", "mel", "", "kocka"}},
        {"as long as kept", start + "\r\nx\n", {start, "x"}},
        {"one byte too long", start + "b\nx\n", {start, "x"}},
        {"a CR past the cut", start + "\r\r\nx\n", {start, "x"}},
        {"megabytes", start + std::string(8 << 20, 'b') + "\nx", {start, "x"}},
        {"long at the end", "x\n" + start + std::string(10000, 'b'), {"x", start}},
        {"many short lines", std::string(20000, '\n') + "x", std::vector<std::string>(20000, "")},
    };
    for (const auto& c : cases) {
        // The 20000 line feeds give 20000 empty lines, and the x after them is one more although
        // no line feed ends it, so 20001 lines are expected.
        std::vector<std::string> expected = c.lines;
        if (std::string(c.what) == "many short lines")
            expected.push_back("x");
        EXPECT_EQ(lines_of(c.input), expected) << c.what;
    }
}

}  // namespace
}  // namespace vt::lookup
