// A file read by position with pread: a side file searched in a few places
// and never read whole. A file cut short under the reader gives short reads,
// which the reader sees as the end of the file, never a signal as a mapping
// would.
#pragma once

#include <cstddef>
#include <string>

namespace vt {

class ReadAt {
public:
    ReadAt() = default;
    // Takes fd, which it closes; the size is the file's at that moment.
    explicit ReadAt(int fd);
    ~ReadAt();
    ReadAt(ReadAt&& other) noexcept;
    ReadAt& operator=(ReadAt&& other) noexcept;
    ReadAt(const ReadAt&) = delete;
    ReadAt& operator=(const ReadAt&) = delete;

    std::size_t size() const { return size_; }

    // Whether the file is no longer the size it was when opened: cut short
    // or grown in place under the reader.
    bool changed() const;

    // Asks the system to start reading those bytes from the disk, so that
    // the reads of several files wait for it together.
    void will_need(std::size_t offset, std::size_t length) const;

    // Up to length bytes from offset into out, in place of what it held:
    // fewer at the end of the file or where a read fails.
    void read(std::size_t offset, std::size_t length, std::string& out) const;

private:
    int fd_ = -1;
    std::size_t size_ = 0;
};

}  // namespace vt
