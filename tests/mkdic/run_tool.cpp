/*
 * Runs the mkdic tool through the shell inside a given folder and hands back its exit status and
 * what it wrote to both streams.
 */
#include "tests/mkdic/run_tool.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vt::test {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ToolRun run_mkdic(const std::string& folder, const std::string& args, const std::string& out_redirect)
{
    std::string out = folder + "/.stdout";
    std::string err = folder + "/.stderr";
    // With a redirect from the caller, standard output does not go to this file.
    std::string to_out = out_redirect.empty() ? ">'" + out + "'" : out_redirect;
    std::string command = "cd '" + folder + "' && '" VT_MKDIC "' " + args + " " + to_out + " 2>'" + err + "'";
    int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_file(out);
    run.err = read_file(err);
    // The captures go, so that a test listing the folder finds only other files.
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

}  // namespace vt::test
