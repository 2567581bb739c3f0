// Every file the compiler writes goes through replace_file, so that a reader
// of the old file never sees a half-written one, nothing else under the
// name's folder is written, and an interrupted run leaves nothing behind.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace vt::mkdic {

// Writes the file `path` anew. write() fills a temporary file created
// exclusively (never through a link) in the folder of path, or of the file
// a link at path leads to; check(), when given, looks at that file by its
// name once it is complete; then it takes path's place in one rename. The
// new file has the old one's mode (and owner, where the runner may give
// it), or for a new name 0666 less the umask.
// SIGINT, SIGTERM and SIGHUP remove the temporary file before they end the
// process. Throws std::runtime_error naming path, with path left as it was,
// when path is anything but a regular file or a missing name, when the file
// cannot be written, and when write or check throw (their exception passes
// through).
void replace_file(const std::string& path, const std::function<void(std::FILE*)>& write,
                  const std::function<void(const std::string& temporary)>& check = {});

}  // namespace vt::mkdic
