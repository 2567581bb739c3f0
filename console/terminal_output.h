// What the program's bytes become on the way out: code page 437 as UTF-8,
// the palette colours as the terminal's own, and a backspace that goes back
// over the end of a row as on the PC console.
#pragma once

#include "console/colour.h"
#include "console/escape_sequences.h"
#include "platform/glyph_bytes.h"

#include <cstddef>
#include <string_view>

namespace vt {

enum class LineEnd {
    crlf,   // a terminal with output processing off
    lf,     // a pipe or a file: a transcript to be read
};

// Where a terminal's cursor stands, followed through everything written to
// it. A terminal's own BS stops at column 1, and after a glyph in the last
// column it is in its pending wrap state; the PC console's backspace steps
// back over the end of the row above instead, which the line editor's
// erasing relies on once a long line has wrapped.
struct Cursor {
    int width = 80;             // columns of the terminal, 1 to 65535
    int column = 1;
    bool pending_wrap = false;  // the last column was written: the next glyph goes on the next row
    int wrapped_rows = 0;       // rows that the text wrapped into since the last line end
};

// Room the translation of one byte may need: a glyph in UTF-8, or a
// backspace over the end of a row (CSI A, then CSI <width> G, the width up
// to five digits).
inline constexpr std::size_t max_translated =
    (sizeof escape::cursor_up - 1) + (sizeof escape::csi - 1) + 5 + 1;

// Translates bytes from the front of text into out and drops them from text;
// stops when text is used up or out has less than max_translated bytes of
// room left. "\n" becomes line_end; CR, BS, TAB and BEL go out as they are;
// every other byte shows as its glyph in glyphs, so no byte of the program's
// output reaches the terminal as a control. Returns the bytes written to out.
std::size_t translate_output(std::string_view& text, char* out, std::size_t room, LineEnd line_end,
                             const GlyphBytes& glyphs = utf8_glyphs());

// The same for a terminal whose cursor is followed in cursor: "\n" becomes
// CR LF, and a BS at column 1 of a row that the text wrapped into goes up to
// the last column of the row above, in the pending wrap state to the last
// column; anywhere else it stays a BS.
std::size_t translate_output(std::string_view& text, char* out, std::size_t room, Cursor& cursor,
                             const GlyphBytes& glyphs = utf8_glyphs());

// Room for any colour_sequence and its terminating zero.
inline constexpr std::size_t max_colour_sequence = 16;

// The SGR sequence that selects palette colours text and background (0-15)
// on a terminal. The start colours, text 7 and background 0, are the
// terminal's defaults, so that putting back the saved colours leaves the
// user's own. Returns the length written to out.
std::size_t colour_sequence(Colour text, Colour background, char* out);

}  // namespace vt
