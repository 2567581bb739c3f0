// The name of each key code the console hands out, as a keyboard labels
// the key: for a report of what a terminal's keys read as.
#pragma once

#include <string>

namespace vt {

// key is a code as the key decoder gives it: 1-255 a character of the PC
// character set (the character itself for a printable one, in that set),
// extended_key(scan) for a key without a character. "Alt+P", "Ctrl+Left",
// "Enter", "Ctrl+D", "a".
std::string key_name(int key);

}  // namespace vt
