// verbatrove-lookup's words from standard input: input of any bytes comes
// as the lines a plain split at LF gives, each without its CR LF, a line
// longer than the reader keeps as its start.
#include "tests/fuzz/fuzz_support.h"

#include "lookup/line_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace vt;
using namespace vt::lookup;
using vt::fuzz::require;

namespace {

std::vector<std::string> split_lines(std::string_view input)
{
    std::vector<std::string> lines;
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string line(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (line.size() > LineInput::kept_bytes)
            line.resize(LineInput::kept_bytes);
        else if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    folder.write("input", data, size);
    int fd = ::openat(folder.fd(), "input", O_RDONLY | O_CLOEXEC);
    require(fd >= 0, "the input opens");
    LineInput input(fd);
    std::vector<std::string> lines;
    std::string line;
    LineInput::Result result;
    while ((result = input.next(line)) == LineInput::Result::line)
        lines.push_back(line);
    ::close(fd);
    require(result == LineInput::Result::end, "a file's input ends without an error");
    require(lines == split_lines(std::string_view(reinterpret_cast<const char*>(data), size)),
            "the lines are the input split at its line ends");
    return 0;
}
