// A console that throws its output away and has no keys to give: the base
// for a benchmark that times the look-up and not a terminal, and for a
// fuzzer's console that adds only what it reads and keeps. In the start
// colours.
#pragma once

#include "console/console.h"

#include <cstddef>

namespace vt::test {

class DiscardConsole : public Console {
public:
    Colour _gettextcolor() override { return start_text_colour; }
    Colour _getbkcolor() override { return start_background; }
    void _settextcolor(Colour) override {}
    void _setbkcolor(Colour) override {}
    void _clearscreen(int) override {}

protected:
    void write(const char*, std::size_t) override {}
    KeyRead read_key() override { return KeyRead::Event::end_of_input; }
};

}  // namespace vt::test
