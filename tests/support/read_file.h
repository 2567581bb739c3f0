// A whole file's bytes, for a test that compares or parses what a file holds.
#pragma once

#include <string>

namespace vt::test {

// Empty when the file cannot be read (also a /proc file of a process that
// has just ended).
std::string read_file(const std::string& path);

}  // namespace vt::test
