// A fresh folder for one test's files, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vt::test {

class TempDir {
public:
    explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    int fd() const { return fd_; }  // for vt::Files
    void write(const std::string& name, std::string_view bytes) const;
    void remove(const std::string& name) const;

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace vt::test
