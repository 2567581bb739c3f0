// The compiler as built without zlib: FreeDict's compressed data file
// cannot be read, and the message says why and what to do.
#include "mkdic/gzip_file.h"

#include <stdexcept>

namespace vt::mkdic {

std::string read_gzip(const std::string& path)
{
    throw std::runtime_error(path + ": cannot read a gzip file: verbatrove-mkdic was built "
                             "without zlib (install zlib1g-dev and build again, or gunzip it "
                             "to .dict beside it)");
}

}  // namespace vt::mkdic
