#include "mkdic/gzip_file.h"

#include "platform/file.h"
#include "mkdic/input_file.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace vt::mkdic {

namespace {

// zlib's own words for a fault, taken while the stream is still open: the
// text belongs to the stream and goes with it.
std::string stream_fault(gzFile in)
{
    int status = Z_OK;
    const char* message = gzerror(in, &status);
    if (status == Z_OK)
        return "";
    if (status == Z_BUF_ERROR)
        return "cut short: the compressed data ends early";
    if (status == Z_ERRNO)
        return std::string("read error: ") + std::strerror(errno);
    // zlib puts the stream's name first, "<fd:3>: ", which says nothing here.
    std::string_view text = message != nullptr ? message : "";
    if (text.starts_with("<fd:") && text.find(": ") != std::string_view::npos)
        text.remove_prefix(text.find(": ") + 2);
    return "damaged: " + std::string(text.empty() ? "not gzip data" : text);
}

}  // namespace

std::string read_gzip(const std::string& path)
{
    errno = 0;
    int fd = open_regular_file(AT_FDCWD, path.c_str());
    if (fd < 0)
        throw std::runtime_error(open_failure(path, errno));
    gzFile in = gzdopen(fd, "rb");
    if (in == nullptr) {
        ::close(fd);
        throw std::runtime_error(path + ": " + std::strerror(errno != 0 ? errno : ENOMEM));
    }
    std::string text;
    char chunk[1 << 16];
    int got;
    while ((got = gzread(in, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(got));
    std::string fault = stream_fault(in);
    int closed = gzclose(in);
    if (fault.empty() && got < 0)
        fault = "damaged";
    if (fault.empty() && closed == Z_BUF_ERROR)
        fault = "cut short: the compressed data ends early";
    if (!fault.empty())
        throw std::runtime_error(path + ": " + fault);
    return text;
}

}  // namespace vt::mkdic
