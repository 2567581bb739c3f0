/*
 * Reads a whole input in binary, block by block, and turns a failed open or read into an exception
 * naming the path.
 */
#include "mkdic/input_file.h"

#include "platform/file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vt::mkdic {

std::string open_failure(const std::string& path, int error)
{
    if (error == EINVAL)
        return path + ": not a regular file";
    return path + ": " + std::strerror(error != 0 ? error : ENOENT);
}

std::string read_input(const std::string& path)
{
    Files files;
    // Cleared so that an older error is not blamed for this open; a zero left here becomes ENOENT
    // in open_failure.
    errno = 0;
    File* file = files.fopen(path.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error(open_failure(path, errno));
    std::string bytes;
    for (auto block = file->buffered(); !block.empty(); block = file->buffered()) {
        bytes.append(reinterpret_cast<const char*>(block.data()), block.size());
        file->skip(block.size());
    }
    // An empty block ends the loop whatever the cause, so this tells a failed read from the file's
    // end.
    int error = file->read_error();
    files.fclose(file);
    if (error != 0)
        throw std::runtime_error(path + ": read error: " + std::strerror(error));
    return bytes;
}

}  // namespace vt::mkdic
