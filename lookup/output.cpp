/*
 * Writes the whole buffer to its descriptor, then empties it for reuse.
 */
#include "lookup/output.h"

#include "platform/fd_io.h"

namespace vt::lookup {

bool Output::flush()
{
    if (fd_ < 0)
        return true;
    bool written = write_all(fd_, text_.data(), text_.size());
    text_.clear();
    return written;
}

}  // namespace vt::lookup
