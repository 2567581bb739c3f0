// A console that throws its output away and has no keys to give: the base
// for a benchmark that times the look-up and not a terminal, and for a
// fuzzer's console that adds only what it reads and keeps. In the colours
// a terminal reports at start, text 7 on 0.
#pragma once

#include "console/console.h"

#include <cstddef>
#include <cstdint>

namespace vt::test {

class DiscardConsole : public Console {
public:
    int16_t _gettextcolor() override { return 7; }
    int32_t _getbkcolor() override { return 0; }
    void _settextcolor(int16_t) override {}
    void _setbkcolor(int32_t) override {}
    void _clearscreen(int) override {}

protected:
    void write(const char*, std::size_t) override {}
    int read_key() override { return key_eof; }
};

}  // namespace vt::test
