// What the compiler does for each form of its command line. Each returns the
// exit status: 0 done, 1 faults found (in a source or a checked file), 2
// input that cannot be read, 3 a checked file without faults but with
// warnings.
#pragma once

#include "mkdic/command_line.h"
#include "mkdic/progress.h"

#include <cstdio>
#include <string>

namespace vt::mkdic {

// The exit statuses.
inline constexpr int status_done = 0;
inline constexpr int status_faults = 1;       // in a source or a checked file, or output not written
inline constexpr int status_unreadable = 2;   // input that cannot be read, or a command line
inline constexpr int check_faults = status_faults;
inline constexpr int check_warnings = 3;

struct Streams {
    std::FILE* out;   // the report and the lint's findings
    std::FILE* err;   // what went wrong
};

// Each writes the dictionary and the files beside it (side_files_writer.h).
int compile_source_list(const std::string& source, const std::string& output, const FormsSources& forms,
                        Streams streams, Progress& progress);
// With a source_list (else empty), its entries join FreeDict's.
int compile_freedict(const std::string& dir, const std::string& source_list, const std::string& output,
                     const FormsSources& forms, Streams streams, Progress& progress);
int check_file(const std::string& path, Streams streams);

}  // namespace vt::mkdic
