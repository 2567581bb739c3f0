// verbatrove-mkdic: the dictionary compiler and lint.
#include "mkdic/command_line.h"
#include "mkdic/commands.h"
#include "version.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int run(const vt::mkdic::Options& options)
{
    using namespace vt::mkdic;
    Streams streams{stdout, stderr};
    Progress progress(::isatty(STDERR_FILENO) ? stderr : nullptr);
    switch (options.mode) {
    case Mode::help:
        std::fputs(usage_text, stdout);
        return status_done;
    case Mode::version:
        std::printf("verbatrove-mkdic %s\n", vt::program_version);
        return status_done;
    case Mode::check:
        return check_file(options.input, streams);
    case Mode::freedict:
        return compile_freedict(options.input, options.source_list, options.output, options.forms, streams, progress);
    case Mode::compile:
        break;
    }
    return compile_source_list(options.input, options.output, options.forms, streams, progress);
}

// Output that never arrived makes a run a failure, whatever it did besides:
// a report or a lint lost on a full disk or a closed stdout is no success.
int finish_output(int status, int failed_status)
{
    bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
    int error = errno != 0 ? errno : EIO;
    if (std::fclose(stdout) != 0 && !failed) {
        failed = true;
        error = errno;
    }
    if (!failed)
        return status;
    std::fprintf(stderr, "verbatrove-mkdic: write error: %s\n", std::strerror(error));
    return failed_status;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace vt::mkdic;
    Options options;
    try {
        options = parse_command_line(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "verbatrove-mkdic: %s\nTry 'verbatrove-mkdic --help' for more information.\n",
                     e.what());
        return status_unreadable;
    }
    errno = 0;
    int status = run(options);
    return finish_output(status, options.mode == Mode::check ? status_unreadable : status_faults);
}
