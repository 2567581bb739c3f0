// verbatrove-mkdic: the dictionary compiler and lint.
#include "mkdic/command_line.h"
#include "mkdic/commands.h"
#include "version.h"

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace vt::mkdic;
    Options options;
    try {
        options = parse_command_line(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "verbatrove-mkdic: %s\nTry 'verbatrove-mkdic --help' for more information.\n",
                     e.what());
        return 2;
    }
    Streams streams{stdout, stderr};
    Progress progress(::isatty(STDERR_FILENO) ? stderr : nullptr);
    switch (options.mode) {
    case Mode::help:
        std::fputs(usage_text, stdout);
        return 0;
    case Mode::version:
        std::printf("verbatrove-mkdic %s\n", vt::program_version);
        return 0;
    case Mode::check:
        return check_file(options.input, streams);
    case Mode::freedict:
        return compile_freedict(options.input, options.source_list, options.output, streams, progress);
    case Mode::compile:
        break;
    }
    return compile_source_list(options.input, options.output, streams, progress);
}
