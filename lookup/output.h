// Text on its way to a file descriptor: appended to a buffer and written in
// blocks, and whenever a word is done, so that a program on the other end of
// a pipe has each answer as soon as it is complete.
#pragma once

#include <cstddef>
#include <string>

namespace vt::lookup {

class Output {
public:
    // The size past which flush_if_full writes the buffer out.
    static constexpr std::size_t block = 1 << 16;

    // fd -1 keeps everything in the buffer, for tests.
    explicit Output(int fd = -1) : fd_(fd) {}

    std::string& text() { return text_; }

    // Writes the buffer out and empties it; false when the write fails,
    // with errno saying why. The text stays dropped either way.
    bool flush();

    // The same once the buffer has grown past a block.
    bool flush_if_full() { return text_.size() < block || flush(); }

private:
    int fd_;
    std::string text_;
};

}  // namespace vt::lookup
