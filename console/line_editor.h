// The line editor behind Console::gets: one line typed, echoed and edited
// with the keys of the PC's command prompt, and the line entered before kept
// as the template that F1, Right and F3 copy from.
#pragma once

#include "platform/line_limits.h"

#include <cstddef>

namespace vt {

class LineEditor {
public:
    // What the editor needs of a screen and a keyboard.
    class Terminal {
    public:
        // A key as Console::read_key gives it: one code for a function key;
        // key_eof at end of input, and at every read after it.
        virtual int read_key() = 0;
        virtual void echo(const char* bytes, std::size_t count) = 0;
        virtual void ring_bell() = 0;

    protected:
        ~Terminal() = default;
    };

    // Reads one edited line into line: echoed, at most line_max characters,
    // without its line end, then a zero byte. At end of input (also Ctrl-D,
    // or Ctrl-Z then Enter, at the start of a line) it returns false and
    // leaves line as it was. Enter does not move the cursor to a new row.
    bool edit(Terminal& terminal, char (&line)[line_size]);

private:
    char template_[line_size] = {};   // the previously entered line, for F1/F3
};

}  // namespace vt
