#include "console/terminal_output.h"

#include "console/charset.h"

#include <cstdio>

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

}  // namespace

std::size_t translate_output(std::string_view& text, char* out, std::size_t room, LineEnd line_end)
{
    std::size_t used = 0;
    std::size_t taken = 0;
    while (taken < text.size() && room - used >= max_translated) {
        auto c = static_cast<unsigned char>(text[taken++]);
        if (c == '\n') {
            if (line_end == LineEnd::crlf)
                out[used++] = '\r';
            out[used++] = '\n';
        } else if ((c >= 0x20 && c < 0x7F) || passes_as_control(c)) {
            out[used++] = static_cast<char>(c);
        } else {
            used += utf8_encode(cp437_glyphs[c], out + used);
        }
    }
    text.remove_prefix(taken);
    return used;
}

std::size_t colour_sequence(int text, int background, char* out)
{
    int foreground = text == 7 ? 39 : sgr_colour(text, 30, 90);
    int back = background == 0 ? 49 : sgr_colour(background, 40, 100);
    int length = std::snprintf(out, max_colour_sequence, "\x1b[%d;%dm", foreground, back);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

}  // namespace vt
