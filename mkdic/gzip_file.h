// FreeDict's data file comes gzip-compressed (dictzip). Reading it needs
// zlib; a compiler built without zlib says so instead.
#pragma once

#include <string>

namespace vt::mkdic {

// The whole file, uncompressed. Throws std::runtime_error naming the file
// when it cannot be read.
std::string read_gzip(const std::string& path);

}  // namespace vt::mkdic
