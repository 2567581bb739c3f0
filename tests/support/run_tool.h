// Runs the built verbatrove-mkdic in a folder and collects what it wrote.
#pragma once

#include <string>

namespace vt::test {

struct ToolRun {
    int status = -1;  // the exit status
    std::string out;
    std::string err;
};

// args are given to a shell as they stand: quote what needs it. out_redirect,
// when given (">/dev/full", ">&-"), takes standard output elsewhere, and out
// stays empty.
ToolRun run_mkdic(const std::string& folder, const std::string& args, const std::string& out_redirect = "");

}  // namespace vt::test
