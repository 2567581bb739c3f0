/*
 * Makes a uniquely named folder under parent, holds a descriptor open on it, and deletes the whole
 * tree in the destructor.
 */
#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vt::test {

TempDir::TempDir(const std::filesystem::path& parent)
{
    // mkdtemp writes the final name over the X's, so it needs a string it may change.
    std::string pattern = (parent / "verbatrove-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

TempDir::~TempDir()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, std::string_view bytes) const
{
    std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::remove(const std::string& name) const
{
    std::filesystem::remove_all(path_ + "/" + name);
}

}  // namespace vt::test
