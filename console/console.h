// The console seam: everything the dialogue and the look-up need of a text
// screen and a keyboard. A real terminal and the test console both implement
// the few virtual operations at the bottom; formatting, key splitting and
// the line editor (line_editor.h) are written once, so both behave the same.
#pragma once

#include "console/colour.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "platform/line_limits.h"

#include <cstddef>
#include <string_view>

namespace vt {

class Console {
public:
    virtual ~Console() = default;

    // Colours are numbers of the PC text palette (colour.h); a console
    // starts in start_text_colour on start_background. A change shows from
    // the next clear on.
    virtual Colour _gettextcolor() = 0;
    virtual Colour _getbkcolor() = 0;
    virtual void _settextcolor(Colour colour) = 0;
    virtual void _setbkcolor(Colour colour) = 0;
    // Fills the whole screen with blanks in the current colours, cursor home.
    virtual void _clearscreen(int area) = 0;

    // Formats into a buffer and writes it at the cursor; the text is on the
    // screen by the next key read at the latest. "\n" is a line break; bytes
    // are code page 437.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes bytes as they stand, zero bytes too, as printf writes its text.
    void write_bytes(std::string_view bytes)
    {
        if (!bytes.empty())
            write(bytes.data(), bytes.size());
    }

    // For a long task between pieces of output: writes out what has waited
    // long enough to be shown by now (a few milliseconds). Cheap enough to
    // call often; a console that writes at once has nothing to do.
    virtual void flush_waiting() {}

    // Reads one edited line into line (LineEditor::edit): echoed, at most 89
    // characters, without its line end, then a zero byte. At end of input it
    // returns false and leaves line as it was. Enter does not move the
    // cursor to a new row.
    bool gets(char (&line)[line_size]);

    // One key code per call, without and with echo; key_eof at end of input.
    int getch();
    int getche();

    // Drops what a key read has taken in and not yet handed over (the second
    // code of a two-code key); keys typed ahead stay.
    void fflush_stdin();

protected:
    // Writes bytes of the PC character set at the cursor.
    virtual void write(const char* bytes, std::size_t count) = 0;
    // The next key: 0-255 a character of the PC character set, extended_key()
    // for a function or cursor key, the event refused for a character typed
    // that the PC character set has no byte for, or the end of input.
    virtual KeyRead read_key() = 0;
    virtual void ring_bell() { write("\a", 1); }

private:
    class EditorTerminal;

    KeyRead next_read();
    int next_key();
    int next_code();
    void echo(const char* bytes, std::size_t count) { write(bytes, count); }

    int pending_scan_ = -1;            // second code of a two-code key
    bool ended_ = false;               // end of input seen: every later read ends too
    LineEditor editor_;
};

}  // namespace vt
