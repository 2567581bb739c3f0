#include "console/terminal_output.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace vt {

namespace {

bool passes_as_control(unsigned char c)
{
    return c == '\r' || c == '\b' || c == '\t' || c == '\a';
}

// ANSI colour numbers in PC palette order: blue and red, cyan and brown
// change places.
constexpr int ansi_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int sgr_colour(int colour, int normal_base, int bright_base)
{
    colour &= 15;
    return colour < 8 ? normal_base + ansi_colour[colour] : bright_base + ansi_colour[colour - 8];
}

// Moves cursor as the terminal moves its own for byte c, any byte but BS, as
// translated: "\n" goes out as CR LF, every byte that passes as no control
// as one glyph.
void follow(Cursor& cursor, unsigned char c)
{
    switch (c) {
    case '\a':
        return;
    case '\r':
        cursor.column = 1;
        cursor.pending_wrap = false;
        return;
    case '\n':
        cursor = Cursor{cursor.width};
        return;
    case '\t':
        // In the pending wrap state a terminal's TAB leaves the cursor as it is.
        if (!cursor.pending_wrap)
            cursor.column = std::min(cursor.width, (cursor.column - 1) / 8 * 8 + 9);
        return;
    default:
        if (cursor.pending_wrap) {
            cursor.pending_wrap = false;
            cursor.column = 1;
            ++cursor.wrapped_rows;
        }
        if (cursor.column == cursor.width)
            cursor.pending_wrap = true;
        else
            ++cursor.column;
    }
}

// A BS as the PC console does it, and where it leaves the cursor. Both
// sequences take the cursor out of the pending wrap state.
std::size_t backspace(Cursor& cursor, char* out)
{
    std::string_view move;
    if (cursor.pending_wrap) {
        move = "\x1b[";
        cursor.pending_wrap = false;
    } else if (cursor.column == 1 && cursor.wrapped_rows > 0) {
        move = "\x1b[A\x1b[";
        cursor.column = cursor.width;
        --cursor.wrapped_rows;
    } else {
        cursor.column = std::max(1, cursor.column - 1);
        out[0] = '\b';
        return 1;
    }
    move.copy(out, move.size());
    char* end = std::to_chars(out + move.size(), out + max_translated - 1, cursor.width).ptr;
    *end++ = 'G';
    return static_cast<std::size_t>(end - out);
}

std::size_t translate(std::string_view& text, char* out, std::size_t room, LineEnd line_end,
                      Cursor* cursor, const GlyphBytes& glyphs)
{
    std::size_t used = 0;
    std::size_t taken = 0;
    while (taken < text.size() && room - used >= max_translated) {
        auto c = static_cast<unsigned char>(text[taken++]);
        if (c == '\b' && cursor) {
            used += backspace(*cursor, out + used);
            continue;
        }
        if (cursor)
            follow(*cursor, c);
        if (c == '\n') {
            if (line_end == LineEnd::crlf)
                out[used++] = '\r';
            out[used++] = '\n';
        } else if ((c >= 0x20 && c < 0x7F) || passes_as_control(c)) {
            out[used++] = static_cast<char>(c);
        } else {
            std::memcpy(out + used, glyphs.bytes[c], glyphs.length[c]);
            used += glyphs.length[c];
        }
    }
    text.remove_prefix(taken);
    return used;
}

}  // namespace

std::size_t translate_output(std::string_view& text, char* out, std::size_t room, LineEnd line_end,
                             const GlyphBytes& glyphs)
{
    return translate(text, out, room, line_end, nullptr, glyphs);
}

std::size_t translate_output(std::string_view& text, char* out, std::size_t room, Cursor& cursor,
                             const GlyphBytes& glyphs)
{
    return translate(text, out, room, LineEnd::crlf, &cursor, glyphs);
}

std::size_t colour_sequence(int text, int background, char* out)
{
    int foreground = text == 7 ? 39 : sgr_colour(text, 30, 90);
    int back = background == 0 ? 49 : sgr_colour(background, 40, 100);
    int length = std::snprintf(out, max_colour_sequence, "\x1b[%d;%dm", foreground, back);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

}  // namespace vt
