#include "lookup/line_input.h"

#include "console/fd_io.h"

namespace vt::lookup {

LineInput::Result LineInput::next(std::string& line)
{
    for (;;) {
        std::size_t end = pending_.find('\n');
        if (end != std::string::npos || (ended_ && !pending_.empty())) {
            std::size_t length = end != std::string::npos ? end : pending_.size();
            line.assign(pending_, 0, length);
            if (line.ends_with('\r'))
                line.pop_back();
            pending_.erase(0, end != std::string::npos ? end + 1 : length);
            return Result::line;
        }
        if (ended_)
            return Result::end;
        unsigned char buffer[4096];
        ssize_t got = read_some(fd_, buffer, sizeof buffer);
        if (got < 0)
            return Result::error;
        if (got == 0)
            ended_ = true;
        pending_.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got));
    }
}

}  // namespace vt::lookup
