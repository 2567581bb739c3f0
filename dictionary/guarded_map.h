// A side file mapped into memory that cannot end the process when it is cut
// short under it. A page past the file's new end would raise SIGBUS at its
// first touch: the handler maps zeros over that page instead, marks the
// file as cut, and the reader, which checks every number it reads against
// the mapped size, reads zeros where the bytes were. The file is let go at
// the next look-up (cut()).
#pragma once

#include <cstddef>
#include <string_view>

namespace vt {

class GuardedMap {
public:
    GuardedMap() = default;
    // Maps the open file fd read-only and closes fd; an empty file, one that
    // cannot be mapped, or one more than the guard can hold gives no bytes.
    explicit GuardedMap(int fd);
    ~GuardedMap();
    GuardedMap(GuardedMap&& other) noexcept;
    GuardedMap& operator=(GuardedMap&& other) noexcept;
    GuardedMap(const GuardedMap&) = delete;
    GuardedMap& operator=(const GuardedMap&) = delete;

    std::string_view bytes() const { return {data_, size_}; }

    // Whether a page of it was found cut off since it was mapped.
    bool cut() const;

private:
    void release();

    const char* data_ = nullptr;
    std::size_t size_ = 0;
    int slot_ = -1;
};

}  // namespace vt
