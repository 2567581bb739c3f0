// What the program has written since the screen was last cleared, so that
// the screen can be drawn again after the terminal lost it (the program was
// stopped, the window changed its size). Bytes are the program's own, before
// translation; the record keeps no more than the last screenful needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

class ScreenRecord {
public:
    void clear() { text_.clear(); }

    // Bells leave no mark on the screen and are not kept.
    void append(std::string_view bytes);

    // The end of the record from the start of its last rows lines: enough
    // to fill a screen of that many rows as the whole record would.
    std::string_view last_lines(int rows) const;

private:
    // Only lines that scrolled off a screen are dropped, and only once the
    // record has grown to twice this, so that each byte is moved at most
    // once or twice.
    static constexpr std::size_t kept = 64 * 1024;

    std::string text_;
};

}  // namespace vt
