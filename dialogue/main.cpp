// The program's entry: the dialogue on the terminal, with the program's own
// files. Arguments are ignored.
#include "console/program_files.h"
#include "console/terminal_console.h"
#include "console/terminal_environment.h"
#include "dialogue/main_loop.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// Output that could not be written ends the run as the end of input does;
// the status tells a script that the transcript is not whole.
constexpr int write_error_status = 1;

}  // namespace

int main()
{
    vt::Files files = vt::program_files();
    vt::TerminalConsole con(STDIN_FILENO, STDOUT_FILENO, vt::terminal_environment());
    int status = vt::run_main(con, files);
    // The terminal is given back before the message, so that it shows on a
    // terminal in its own modes.
    if (int error = con.finish(); error != 0) {
        std::fprintf(stderr, "verbatrove: write error: %s\n", std::strerror(error));
        return write_error_status;
    }
    return status;
}
