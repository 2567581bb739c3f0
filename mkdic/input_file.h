// The compiler's inputs, read whole: regular files only, so that a FIFO
// nobody writes or a device cannot hang the run or feed it without end, and
// a read that fails is an error, not a file that ends early.
#pragma once

#include <string>

namespace vt::mkdic {

// Why the input `path` could not be opened, from the errno of the open.
std::string open_failure(const std::string& path, int error);

// The bytes of the file. Throws std::runtime_error naming path when it is
// not a readable regular file or a read fails.
std::string read_input(const std::string& path);

}  // namespace vt::mkdic
