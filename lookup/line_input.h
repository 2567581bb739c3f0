// Words from standard input, one a line. A line is handed over as soon as
// its line end has come, without waiting for more input, so that a program
// can hold a conversation through a pipe.
#pragma once

#include "platform/line_limits.h"

#include <cstddef>
#include <string>

namespace vt::lookup {

class LineInput {
public:
    explicit LineInput(int fd) : fd_(fd) {}

    enum class Result { line, end, error };

    // The next line without its LF or CR LF. A last line without a line end
    // is a line too. A line longer than kept_bytes is handed over as its
    // first kept_bytes, the rest dropped as it is read: that start is long
    // enough to tell whatever is wrong with a word that long. error:
    // reading failed, errno says why.
    Result next(std::string& line);

    // Room for the longest word the prompt takes and one character more,
    // each of up to four bytes in UTF-8.
    static constexpr std::size_t kept_bytes = (line_max + 1) * 4;

private:
    bool read_more();

    int fd_;
    std::string pending_;     // read and not yet handed over, from start_ on
    std::size_t start_ = 0;   // where the next line starts in pending_
    std::size_t scanned_ = 0; // bytes of the next line known to hold no LF
    bool cut_ = false;        // the next line was too long: the rest of it is dropped
    bool ended_ = false;
};

}  // namespace vt::lookup
