// The key codes a key read gives, every one the PC has named once, and the
// typed value a read gives: a code, or an event in its place.
#pragma once

namespace vt {

inline constexpr int key_eof = -1;          // what getch gives at end of input

// A key without a character comes from read_key as extended_key(scan code);
// getch hands it out as two codes, 0 and then the scan code.
inline constexpr int extended_base = 0x100;
constexpr int extended_key(int scan) { return extended_base + scan; }
constexpr bool is_extended(int key) { return key >= extended_base; }

// The PC's scan codes. F1-F10 and their Shift, Ctrl and Alt forms each
// follow one another (Shift-F3 is shift_f1 + 2); Shift leaves a cursor key's
// code as it is.
namespace scan {
inline constexpr int f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65,
                     f8 = 66, f9 = 67, f10 = 68, home = 71, up = 72, page_up = 73,
                     left = 75, right = 77, end = 79, down = 80, page_down = 81,
                     insert = 82, del = 83, f11 = 133, f12 = 134;
inline constexpr int shift_f1 = 84, ctrl_f1 = 94, alt_f1 = 104;
inline constexpr int shift_f11 = 135, shift_f12 = 136, ctrl_f11 = 137, ctrl_f12 = 138,
                     alt_f11 = 139, alt_f12 = 140;
inline constexpr int ctrl_left = 115, ctrl_right = 116, ctrl_end = 117, ctrl_page_down = 118,
                     ctrl_home = 119, ctrl_page_up = 132, ctrl_up = 141, ctrl_down = 145,
                     ctrl_insert = 146, ctrl_del = 147;
inline constexpr int alt_home = 151, alt_up = 152, alt_page_up = 153, alt_left = 155,
                     alt_right = 157, alt_end = 159, alt_down = 160, alt_page_down = 161,
                     alt_insert = 162, alt_del = 163;
inline constexpr int shift_tab = 15, ctrl_tab = 148, alt_tab = 165;
// Alt with a letter or a key of the digit row: each row of the keyboard
// counts on from its first key (Alt-W is alt_q + 1).
inline constexpr int alt_q = 16, alt_a = 30, alt_z = 44, alt_1 = 120;
// A key whose sequence names no key of the PC: a code that no PC key has.
inline constexpr int unnamed = 255;
}

namespace key {
inline constexpr int backspace = 8, enter = 13, escape = 27, ctrl_d = 4, ctrl_z = 26;
}

namespace detail {
struct KeyRow {
    const char* keys;
    int first_scan;
};
inline constexpr KeyRow alt_rows[] = {
    {"qwertyuiop", scan::alt_q}, {"asdfghjkl", scan::alt_a}, {"zxcvbnm", scan::alt_z},
    {"1234567890-=", scan::alt_1},
};
}  // namespace detail

// The scan code of Alt held with a printable ASCII character, upper case as
// lower; scan::unnamed for a character whose key has no Alt code on the PC.
constexpr int alt_scan(char c)
{
    if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    for (const detail::KeyRow& row : detail::alt_rows)
        for (int i = 0; row.keys[i] != '\0'; ++i)
            if (row.keys[i] == c)
                return row.first_scan + i;
    return scan::unnamed;
}

// What one read of the input gives: a code (a byte from a byte source, a
// key code from the key decoder and the console), or an event in its place.
// An event shares no value with a code, nor with another event.
class KeyRead {
public:
    enum class Event : unsigned char {
        none,          // a code
        end_of_input,  // the input has ended (or failed)
        nothing_yet,   // no byte came within the short wait
        refused,       // a character typed that the PC character set has no byte for
        swallowed,     // bytes taken that make no key (a terminal's reply)
    };

    constexpr KeyRead(int code) : code_(code) {}   // implicit: a code reads as itself
    constexpr KeyRead(Event event) : event_(event) {}

    constexpr bool is_code() const { return event_ == Event::none; }
    constexpr int code() const { return code_; }
    constexpr bool is(Event event) const { return event_ == event; }
    constexpr bool operator==(const KeyRead&) const = default;

private:
    int code_ = 0;
    Event event_ = Event::none;
};

}  // namespace vt
