// The program's entry: the dialogue on the terminal, with the program's own
// files. Arguments are ignored.
#include "console/program_files.h"
#include "console/terminal_console.h"
#include "console/terminal_environment.h"
#include "dialogue/main_loop.h"

#include <unistd.h>

int main()
{
    vt::Files files = vt::program_files();
    vt::TerminalConsole con(STDIN_FILENO, STDOUT_FILENO, vt::terminal_environment());
    return vt::run_main(con, files);
}
