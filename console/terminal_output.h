// What the program's bytes become on the way out: code page 437 as UTF-8,
// and the palette colours as the terminal's own.
#pragma once

#include <cstddef>
#include <string_view>

namespace vt {

enum class LineEnd {
    crlf,   // a terminal with output processing off
    lf,     // a pipe or a file: a transcript to be read
};

// Room the translation of one byte may need (a glyph in UTF-8).
inline constexpr std::size_t max_translated = 3;

// Translates bytes from the front of text into out and drops them from text;
// stops when text is used up or out has less than max_translated bytes of
// room left. "\n" becomes line_end; CR, BS, TAB and BEL go out as they are;
// every other byte shows as its glyph, so no byte of the program's output
// reaches the terminal as a control. Returns the bytes written to out.
std::size_t translate_output(std::string_view& text, char* out, std::size_t room, LineEnd line_end);

// Room for any colour_sequence and its terminating zero.
inline constexpr std::size_t max_colour_sequence = 16;

// The SGR sequence that selects palette colours text and background (0-15)
// on a terminal. Text 7 and background 0, the colours the console reports at
// start, are the terminal's defaults, so that putting back the saved colours
// leaves the user's own. Returns the length written to out.
std::size_t colour_sequence(int text, int background, char* out);

}  // namespace vt
