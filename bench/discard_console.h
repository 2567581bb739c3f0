// A console whose screen throws everything away, so that a benchmark times
// the look-up and not a terminal.
#pragma once

#include "console/console.h"

#include <cstddef>
#include <cstdint>

namespace vt::bench {

class DiscardConsole final : public Console {
public:
    int16_t _gettextcolor() override { return 0; }
    int32_t _getbkcolor() override { return 7; }
    void _settextcolor(int16_t) override {}
    void _setbkcolor(int32_t) override {}
    void _clearscreen(int) override {}

protected:
    void write(const char*, std::size_t) override {}
    int read_key() override { return key_eof; }
};

}  // namespace vt::bench
