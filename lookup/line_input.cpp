/*
 * Cuts a byte stream into lines: next looks for an LF in pending_ and calls read_more until one
 * comes or the input ends. Both share cut_, which keeps an overlong line from growing the buffer.
 */
#include "lookup/line_input.h"

#include "platform/fd_io.h"

#include <cstring>

namespace vt::lookup {

LineInput::Result LineInput::next(std::string& line)
{
    for (;;) {
        std::size_t end = pending_.find('\n', start_ + scanned_);
        std::size_t available = pending_.size() - start_;
        if (end != std::string::npos || (ended_ && available > 0)) {
            std::size_t length = end != std::string::npos ? end - start_ : available;
            if (length > kept_bytes)
                cut_ = true;
            line.assign(pending_, start_, cut_ ? kept_bytes : length);
            // In a cut line the last byte kept is not the one before the LF, so a CR there is
            // text.
            if (!cut_ && line.ends_with('\r'))
                line.pop_back();
            start_ += end != std::string::npos ? length + 1 : length;
            scanned_ = 0;
            cut_ = false;
            return Result::line;
        }
        if (ended_)
            return Result::end;
        scanned_ = available;
        if (available > kept_bytes) {
            // No LF was found, so the bytes dropped all belong to this line.
            pending_.resize(start_ + kept_bytes);
            scanned_ = kept_bytes;
            cut_ = true;
        }
        if (!read_more())
            return Result::error;
    }
}

// Reads the next piece of input. Of a line that has been cut, only what
// comes from its line end on is kept.
bool LineInput::read_more()
{
    // scanned_ counts from start_, so it still holds after this shift.
    if (start_ > 0) {
        pending_.erase(0, start_);
        start_ = 0;
    }
    unsigned char buffer[4096];
    ssize_t got = read_some(fd_, buffer, sizeof buffer);
    if (got < 0)
        return false;
    if (got == 0) {
        ended_ = true;
        return true;
    }
    const char* bytes = reinterpret_cast<const char*>(buffer);
    std::size_t count = static_cast<std::size_t>(got);
    if (cut_) {
        const void* newline = std::memchr(bytes, '\n', count);
        if (newline == nullptr)
            return true;
        // The LF itself is kept, so next finds it right after the kept bytes and the following
        // line starts in the right place.
        std::size_t skipped = static_cast<std::size_t>(static_cast<const char*>(newline) - bytes);
        bytes += skipped;
        count -= skipped;
    }
    pending_.append(bytes, count);
    return true;
}

}  // namespace vt::lookup
