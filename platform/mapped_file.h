// A file read by mapping it into memory: for a table that a look-up
// searches in a few places and never reads whole.
#pragma once

#include <cstddef>
#include <string_view>

namespace vt {

class MappedFile {
public:
    MappedFile() = default;
    // Maps the open file fd read-only and closes fd; an empty file, or one
    // that cannot be mapped, gives no bytes.
    explicit MappedFile(int fd);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace vt
