#include "tests/support/run_tool.h"

#include "tests/support/run_program.h"

namespace vt::test {

// The shell takes the arguments and the redirection as written, and hands
// its process over to the compiler.
ToolRun run_mkdic(const std::string& folder, const std::string& args, const std::string& out_redirect)
{
    ProgramRun run = run_program("/bin/sh", {"-c", "exec '" VT_MKDIC "' " + args + " " + out_redirect}, folder);
    return {run.status, run.out, run.err};
}

}  // namespace vt::test
