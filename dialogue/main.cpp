// The program's entry: the dialogue on the terminal, with the program's own
// files, unless an option asks for a text instead. Other arguments are
// ignored.
#include "platform/program_files.h"
#include "console/terminal_console.h"
#include "console/terminal_environment.h"
#include "dialogue/key_report.h"
#include "dialogue/main_loop.h"
#include "dialogue/options.h"
#include "dictionary/record.h"
#include "dictionary/side_files.h"
#include "version.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Output that could not be written ends the run as the end of input does;
// the status tells a script that the transcript is not whole.
constexpr int write_error_status = 1;
// As other command-line programs answer a command line they cannot follow.
constexpr int usage_status = 2;

int report_write_error(int error)
{
    std::fprintf(stderr, "verbatrove: write error: %s\n", std::strerror(error));
    return write_error_status;
}

// --help and --version answer on standard output and leave the terminal as
// it is.
int print_text(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) == EOF)
        return report_write_error(errno);
    return 0;
}

int report_keys()
{
    vt::TerminalConsole con(STDIN_FILENO, STDOUT_FILENO, vt::terminal_environment());
    vt::report_keys(con);
    if (int error = con.finish(); error != 0)
        return report_write_error(error);
    return 0;
}

int run_dialogue(bool with_forms)
{
    vt::Files files = vt::program_files();
    // The index serves every look-up; the forms only those asked for.
    vt::SideFiles side = vt::open_side_files(files, vt::dictionary_name, with_forms);
    vt::TerminalConsole con(STDIN_FILENO, STDOUT_FILENO, vt::terminal_environment());
    int status = vt::run_main(con, files, &side);
    // The terminal is given back before the message, so that it shows on a
    // terminal in its own modes.
    if (int error = con.finish(); error != 0)
        return report_write_error(error);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    vt::ParsedOptions parsed = vt::parse_options(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "verbatrove: %s\nTry 'verbatrove --help' for more information.\n",
                     parsed.error.c_str());
        return usage_status;
    }
    if (parsed.options.help)
        return print_text(vt::usage_text);
    if (parsed.options.version)
        return print_text(std::string("verbatrove ") + vt::program_version + "\n");
    if (parsed.options.keys)
        return report_keys();
    return run_dialogue(parsed.options.forms);
}
