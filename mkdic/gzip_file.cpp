#include "mkdic/gzip_file.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vt::mkdic {

std::string read_gzip(const std::string& path)
{
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr)
        throw std::runtime_error(path + ": " + std::strerror(errno));
    std::string text;
    char chunk[1 << 16];
    int got;
    while ((got = gzread(in, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(got));
    int status;
    const char* message = gzerror(in, &status);
    gzclose(in);
    if (got < 0)
        throw std::runtime_error(path + ": " + message);
    return text;
}

}  // namespace vt::mkdic
