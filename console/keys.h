// The key codes a key read gives: a byte of the PC character set, a key
// without a character as extended_key(scan code), key_eof at end of input.
#pragma once

namespace vt {

inline constexpr int key_eof = -1;          // what a key read gives at end of input

// A key without a character comes from read_key as extended_key(scan code);
// getch hands it out as two codes, 0 and then the scan code.
inline constexpr int extended_base = 0x100;
constexpr int extended_key(int scan) { return extended_base + scan; }
constexpr bool is_extended(int key) { return key >= extended_base; }

namespace scan {
inline constexpr int f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65,
                     f8 = 66, f9 = 67, f10 = 68, home = 71, up = 72, page_up = 73,
                     left = 75, right = 77, end = 79, down = 80, page_down = 81,
                     insert = 82, del = 83, f11 = 133, f12 = 134;
// A key whose sequence names no key of the PC: a code that no PC key has.
inline constexpr int unnamed = 255;
}

namespace key {
inline constexpr int backspace = 8, enter = 13, escape = 27, ctrl_d = 4, ctrl_z = 26;
}

}  // namespace vt
