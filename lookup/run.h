// A whole run of verbatrove-lookup once its command line is read: every word
// looked up in turn, and the exit status as grep gives it.
#pragma once

#include "platform/file.h"
#include "lookup/options.h"
#include "lookup/output.h"

#include <string_view>

namespace vt::lookup {

inline constexpr int status_hit = 0;
inline constexpr int status_no_hit = 1;
inline constexpr int status_error = 2;
// The reader of the output has gone: the caller ends as a writer to a
// closed pipe does.
inline constexpr int status_broken_pipe = -1;

// Looks up options.words, or with none the lines of in_fd, in the file
// `dictionary` in files. Every word is checked before the first is looked
// up; a bad line of input ends the run where it stands. where_looked, when
// given, says in the message for a missing file where it was looked for.
int run(const Options& options, Files& files, const char* dictionary, int in_fd, Output& out,
        Output& err, std::string_view where_looked = {});

}  // namespace vt::lookup
