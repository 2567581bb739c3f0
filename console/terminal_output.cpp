#include "console/terminal_output.h"

#include "platform/charset.h"
#include "console/terminal_policy.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace vt {

namespace {

bool passes_as_control(unsigned char c)
{
    return c == '\r' || c == '\b' || c == '\t' || c == '\a';
}

int sgr_text(Colour colour)
{
    return colour == start_text_colour ? policy::sgr_default_text : policy::sgr_text_colour[colour & 15];
}

int sgr_background(Colour colour)
{
    return colour == start_background
               ? policy::sgr_default_background
               : policy::sgr_text_colour[colour & 15] + policy::sgr_background_offset;
}

// Copies text to out; returns the end of the copy.
char* put(char* out, std::string_view text)
{
    return out + text.copy(out, text.size());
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

// Moves cursor over count glyphs, as follow() does one at a time.
void follow_glyphs(Cursor& cursor, std::size_t count)
{
    while (count > 0) {
        if (cursor.pending_wrap) {
            cursor.pending_wrap = false;
            cursor.column = 1;
            ++cursor.wrapped_rows;
        }
        // The glyphs that the row takes from the cursor on, the last column's included.
        auto row_left = static_cast<std::size_t>(cursor.width - cursor.column + 1);
        if (count < row_left) {
            cursor.column += static_cast<int>(count);
            return;
        }
        count -= row_left;
        cursor.column = cursor.width;
        cursor.pending_wrap = true;
    }
}

// A BS as the PC console does it, and where it leaves the cursor. Both
// sequences take the cursor out of the pending wrap state.
std::size_t backspace(Cursor& cursor, char* out)
{
    char* end = out;
    if (cursor.pending_wrap) {
        cursor.pending_wrap = false;
    } else if (cursor.column == 1 && cursor.wrapped_rows > 0) {
        end = put(end, escape::cursor_up);
        cursor.column = cursor.width;
        --cursor.wrapped_rows;
    } else {
        cursor.column = std::max(1, cursor.column - 1);
        out[0] = '\b';
        return 1;
    }
    end = put(end, escape::csi);
    end = std::to_chars(end, out + max_translated - 1, cursor.width).ptr;
    *end++ = escape::column_final;
    return static_cast<std::size_t>(end - out);
}

std::size_t translate(std::string_view& text, char* out, std::size_t room, LineEnd line_end,
                      Cursor* cursor, const GlyphBytes& glyphs)
{
    std::size_t used = 0;
    std::size_t taken = 0;
    // A newline goes out as it stands where it is no CR LF and no cursor follows it.
    const bool newline_too = line_end == LineEnd::lf && cursor == nullptr;
    while (taken < text.size() && room - used >= max_translated) {
        // A run of printable ASCII goes out as it stands, as far as one byte
        // at a time would have taken it.
        std::size_t run =
            printable_ascii_prefix(text.substr(taken, room - used - max_translated + 1), newline_too);
        if (run > 0) {
            std::memcpy(out + used, text.data() + taken, run);
            if (cursor)
                follow_glyphs(*cursor, run);
            used += run;
            taken += run;
            continue;
        }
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
        } else if (passes_as_control(c)) {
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

std::size_t colour_sequence(Colour text, Colour background, char* out)
{
    char* end = put(out, escape::csi);
    end = std::to_chars(end, out + max_colour_sequence, sgr_text(text)).ptr;
    *end++ = ';';
    end = std::to_chars(end, out + max_colour_sequence, sgr_background(background)).ptr;
    *end++ = escape::colours_final;
    *end = '\0';
    return static_cast<std::size_t>(end - out);
}

}  // namespace vt
