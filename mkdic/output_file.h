// Every file the compiler writes goes through replace_file, so that a reader
// of the old file never sees a half-written one, nothing else under the
// name's folder is written, and an interrupted run leaves nothing behind.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

class Temporary;

// A file written and checked as replace_file does, that takes path's place
// only when commit_files puts it there; until then, and when it never
// does, path stays as it was and the temporary is removed when the object
// goes.
class PendingFile {
public:
    PendingFile(const std::string& path, const std::function<void(std::FILE*)>& write,
                const std::function<void(const std::string& temporary)>& check = {});
    ~PendingFile();
    PendingFile(PendingFile&&) noexcept;
    PendingFile& operator=(PendingFile&&) noexcept;

    const std::string& path() const { return path_; }
    // The complete file's name until it is committed.
    const std::string& temporary() const;

private:
    friend void commit_files(std::vector<PendingFile>& files, const std::vector<std::string>& stale);
    std::string path_;
    std::string target_;
    std::unique_ptr<Temporary> temporary_;
};

// Puts the files in their places in the order given and removes the stale
// names (files that the new ones make wrong), while holding a lock on the
// folder of the last file, so that two runs of one output end with one of
// them whole, never a mixture; the removing signals wait until it is done.
// A reader that takes the last one first (a dictionary, with side files
// named before it) thus never finds the others older than it. Throws
// std::runtime_error when a file cannot be put in place: those before it
// are in place, the rest are not.
void commit_files(std::vector<PendingFile>& files, const std::vector<std::string>& stale = {});

}  // namespace vt::mkdic
