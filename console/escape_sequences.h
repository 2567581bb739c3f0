// Every control sequence the program sends to a terminal; each is a CSI
// sequence (ESC [) that every terminal since the VT100 knows:
//   CSI <text>;<background> m   SGR: the colours of what follows and of a clear
//   CSI 0 m                     SGR: the terminal's default colours, at the end
//   CSI 2 J                     ED: the whole screen erased in the background colour
//   CSI H                       CUP: the cursor to the top-left cell
//   CSI A                       CUU: one row up        } a backspace over the end
//   CSI <column> G              CHA: to a column       } of a wrapped row
// Besides them only CR, LF, BS, TAB and BEL go out as controls. They are
// plain constant byte arrays, as the signal handlers write some of them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vt::escape {

inline constexpr char csi[] = "\x1b[";
inline constexpr char default_colours[] = "\x1b[0m";
inline constexpr char erase_screen[] = "\x1b[2J";
inline constexpr char cursor_home[] = "\x1b[H";
inline constexpr char cursor_up[] = "\x1b[A";
// The final bytes of the two that carry numbers (decimal, ';' between).
inline constexpr char colours_final = 'm';
inline constexpr char column_final = 'G';

// The sequences above as a list, for checking a program's output: the
// fixed ones whole, the others by what their numbers are.
inline constexpr std::string_view fixed_sequences[] = {default_colours, erase_screen, cursor_home,
                                                       cursor_up};
enum class Numbers { colours, column };
struct NumberedSequence {
    Numbers numbers;
    char final;
};
inline constexpr NumberedSequence numbered_sequences[] = {{Numbers::colours, colours_final},
                                                          {Numbers::column, column_final}};

// Byte strings joined into one constant array, its zero at the end, so that
// a tail goes out in one write.
template <std::size_t... N>
constexpr auto joined(const char (&... parts)[N])
{
    std::array<char, (N + ...) - sizeof...(N) + 1> bytes = {};
    std::size_t at = 0;
    for (std::string_view part : {std::string_view(parts, N - 1)...})
        for (char c : part)
            bytes[at++] = c;
    return bytes;
}

}  // namespace vt::escape
