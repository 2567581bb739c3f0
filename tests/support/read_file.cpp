/*
 * Copies the file through a string stream, in binary mode so that line ends stay as stored; a
 * failed open gives an empty string.
 */
#include "tests/support/read_file.h"

#include <fstream>
#include <sstream>

namespace vt::test {

std::string read_file(const std::string& path)
{
    try {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        if (in)
            text << in.rdbuf();
        return text.str();
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

}  // namespace vt::test
