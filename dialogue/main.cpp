// The program's entry: the dialogue on the terminal, its files from the
// current directory. Arguments are ignored.
#include "console/file.h"
#include "console/terminal_console.h"
#include "dialogue/main_loop.h"

#include <unistd.h>

int main()
{
    vt::Files files;
    vt::TerminalConsole con(STDIN_FILENO, STDOUT_FILENO);
    return vt::run_main(con, files);
}
