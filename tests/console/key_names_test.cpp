// Each key code named as a keyboard labels the key, from every family of
// codes: characters, controls, function keys and their forms, cursor keys,
// Alt with a letter or a digit-row key.
#include "console/key_names.h"
#include "console/keys.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TEST(KeyNames, NameEachKeyAsItsLabel)
{
    struct Case {
        int key;
        const char* name;
    };
    for (const Case& c : {
             Case{'a', "a"},
             Case{'P', "P"},
             Case{' ', "Space"},
             Case{0x82, "\x82"},
             Case{key::enter, "Enter"},
             Case{key::escape, "Esc"},
             Case{key::backspace, "Backspace"},
             Case{'\t', "Tab"},
             Case{key::ctrl_d, "Ctrl+D"},
             Case{0x1C, "Ctrl+\\"},
             Case{extended_key(scan::f1), "F1"},
             Case{extended_key(scan::f10), "F10"},
             Case{extended_key(scan::shift_f1 + 2), "Shift+F3"},
             Case{extended_key(scan::ctrl_f1 + 9), "Ctrl+F10"},
             Case{extended_key(scan::alt_f1), "Alt+F1"},
             Case{extended_key(scan::f12), "F12"},
             Case{extended_key(scan::alt_f11), "Alt+F11"},
             Case{extended_key(scan::up), "Up"},
             Case{extended_key(scan::ctrl_right), "Ctrl+Right"},
             Case{extended_key(scan::alt_page_down), "Alt+PgDn"},
             Case{extended_key(scan::shift_tab), "Shift+Tab"},
             Case{extended_key(scan::ctrl_tab), "Ctrl+Tab"},
             Case{extended_key(alt_scan('p')), "Alt+P"},
             Case{extended_key(alt_scan('m')), "Alt+M"},
             Case{extended_key(alt_scan('1')), "Alt+1"},
             Case{extended_key(alt_scan('=')), "Alt+="},
             Case{extended_key(scan::unnamed), "unnamed"},
             Case{extended_key(200), "scan code 200"},
         })
        EXPECT_EQ(key_name(c.key), c.name) << c.key;
}

}  // namespace
}  // namespace vt::test
