// verbatrove-lookup: the dictionary's look-ups from the shell and from
// scripts. It never touches the terminal's modes; stdin and stdout may be
// anything.
#include "platform/fd_io.h"
#include "platform/program_files.h"
#include "dictionary/record.h"
#include "lookup/look_up_word.h"
#include "lookup/options.h"
#include "lookup/output.h"
#include "lookup/run.h"
#include "version.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Ends as a writer to a closed pipe is ended, also when SIGPIPE came in
// ignored or blocked: quietly, with the status a shell knows.
[[noreturn]] void end_as_broken_pipe()
{
    signal(SIGPIPE, SIG_DFL);
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe_only, nullptr);
    raise(SIGPIPE);
    _exit(128 + SIGPIPE);
}

int finish(int status)
{
    if (status == vt::lookup::status_broken_pipe)
        end_as_broken_pipe();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace vt::lookup;
    // A megabyte, the most the system gives unasked: every record goes
    // through a pipe in a few turns of its reader, not in one a 64 KiB block.
    vt::widen_pipe(STDOUT_FILENO, 1 << 20);
    Output out(STDOUT_FILENO);
    Output err(STDERR_FILENO);
    ParsedCommandLine command_line = parse_command_line(argc, argv);
    if (!command_line.error.empty()) {
        err.text() = "verbatrove-lookup: " + command_line.error +
                     "\nTry 'verbatrove-lookup --help' for more information.\n";
        err.flush();
        return status_error;
    }
    const Options& options = command_line.options;
    if (options.help || options.version) {
        if (options.help)
            out.text() = usage_text;
        else
            out.text() = std::string("verbatrove-lookup ") + vt::program_version + "\n";
        if (out.flush())
            return 0;
        if (errno == EPIPE)
            end_as_broken_pipe();
        report_error(err, std::string("standard output: ") + std::strerror(errno));
        return status_error;
    }
    if (!options.dictionary.empty()) {
        vt::Files files;
        return finish(run(options, files, options.dictionary.c_str(), STDIN_FILENO, out, err));
    }
    vt::DataFolder data = vt::find_data_folder();
    std::string where_looked = data.fd >= 0 ? "looked in the current folder and in " + data.where
                                            : "looked in the current folder only: " + data.where;
    vt::Files files = vt::program_files(data);
    return finish(run(options, files, vt::dictionary_name, STDIN_FILENO, out, err, where_looked));
}
