// The console's output gathered into one large block and written in few
// calls. The block goes out when it fills, when flush() is called (before
// every key read and at the end), and once its oldest byte has waited a few
// milliseconds, so that a long look-up on a slow terminal still shows its
// lines as they come. What is gathered and not yet written is shared with
// the signal end (terminal_mode) through PendingOutput.
#pragma once

#include "console/terminal_mode.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vt {

class BlockWriter {
public:
    static constexpr std::size_t block_size = 64 * 1024;

    explicit BlockWriter(int fd);
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Free room at the end of the block, at least need bytes (up to
    // block_size): a fuller block is written out first. Null once the
    // output has failed.
    char* room(std::size_t need);
    std::size_t room_left() const { return block_size - pending_.end.load(std::memory_order_relaxed); }

    // count bytes were put at room(). A block whose oldest byte has waited
    // long enough goes out.
    void added(std::size_t count);

    // Writes out everything gathered; false once the output has failed.
    bool flush();

    // The errno of the write that failed; 0 while every write has succeeded.
    int error() const { return error_; }

    const PendingOutput& pending() const { return pending_; }

private:
    bool write_out();

    int fd_;
    bool writes_may_wait_;     // a terminal, a pipe or a socket: it may not read for ever
    std::unique_ptr<char[]> block_;
    PendingOutput pending_;
    std::int64_t oldest_ns_ = 0;   // when the first byte now in the block was added
    int error_ = 0;
};

}  // namespace vt
