/*
 * Turns a key code into its label by splitting on extended_base: codes below it are characters and
 * are named directly, the rest lose the base and are looked up as scan codes. Each lookup helper
 * answers with an empty string for a scan code outside its own group, which sends the search on to
 * the next table and at last to a plain number. Nothing is kept between calls; the tables are
 * constant.
 */
#include "console/key_names.h"

#include "console/keys.h"

namespace vt {

namespace {

struct NamedScan {
    int scan;
    const char* name;
};

// Each cursor key with its Ctrl and Alt forms; Shift leaves their codes.
struct CursorKey {
    const char* name;
    int plain, with_ctrl, with_alt;
};

constexpr CursorKey cursor_keys[] = {
    {"Home", scan::home, scan::ctrl_home, scan::alt_home},
    {"Up", scan::up, scan::ctrl_up, scan::alt_up},
    {"PgUp", scan::page_up, scan::ctrl_page_up, scan::alt_page_up},
    {"Left", scan::left, scan::ctrl_left, scan::alt_left},
    {"Right", scan::right, scan::ctrl_right, scan::alt_right},
    {"End", scan::end, scan::ctrl_end, scan::alt_end},
    {"Down", scan::down, scan::ctrl_down, scan::alt_down},
    {"PgDn", scan::page_down, scan::ctrl_page_down, scan::alt_page_down},
    {"Ins", scan::insert, scan::ctrl_insert, scan::alt_insert},
    {"Del", scan::del, scan::ctrl_del, scan::alt_del},
    {"Tab", scan::shift_tab, scan::ctrl_tab, scan::alt_tab},
};

constexpr NamedScan other_scans[] = {
    {scan::f11, "F11"},          {scan::f12, "F12"},          {scan::shift_f11, "Shift+F11"},
    {scan::shift_f12, "Shift+F12"}, {scan::ctrl_f11, "Ctrl+F11"}, {scan::ctrl_f12, "Ctrl+F12"},
    {scan::alt_f11, "Alt+F11"},  {scan::alt_f12, "Alt+F12"},
};

// F1-F10 and their Shift, Ctrl and Alt forms, ten codes each.
std::string function_key(int scan_code)
{
    struct Run {
        int first;
        const char* prefix;
    };
    // A code's place in its run gives the number: 86 is 84 + 2, so "Shift+F3". F11 and F12 lie
    // outside these runs and are found in other_scans.
    for (Run run : {Run{scan::f1, ""}, Run{scan::shift_f1, "Shift+"}, Run{scan::ctrl_f1, "Ctrl+"},
                    Run{scan::alt_f1, "Alt+"}})
        if (scan_code >= run.first && scan_code < run.first + 10)
            return std::string(run.prefix) + "F" + std::to_string(scan_code - run.first + 1);
    return {};
}

std::string cursor_key(int scan_code)
{
    for (const CursorKey& k : cursor_keys) {
        // Shift-Tab stands in Tab's row: plain Tab is a character.
        if (scan_code == k.plain)
            return scan_code == scan::shift_tab ? "Shift+Tab" : k.name;
        if (scan_code == k.with_ctrl)
            return std::string("Ctrl+") + k.name;
        if (scan_code == k.with_alt)
            return std::string("Alt+") + k.name;
    }
    return {};
}

// The reverse of alt_scan: 17 is one past the row starting at 16, so its key is 'w' and the name
// "Alt+W". Digits, '-' and '=' stay as they are.
std::string alt_character(int scan_code)
{
    for (const detail::KeyRow& row : detail::alt_rows)
        for (int i = 0; row.keys[i] != '\0'; ++i)
            if (row.first_scan + i == scan_code) {
                char c = row.keys[i];
                return std::string("Alt+") + static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
    return {};
}

std::string extended_name(int scan_code)
{
    if (scan_code == scan::unnamed)
        return "unnamed";
    // All three helpers run before the loop starts. Their scan codes do not overlap, so at most
    // one gives a name and their order does not matter.
    for (std::string name : {function_key(scan_code), cursor_key(scan_code), alt_character(scan_code)})
        if (!name.empty())
            return name;
    for (const NamedScan& s : other_scans)
        if (s.scan == scan_code)
            return s.name;
    return "scan code " + std::to_string(scan_code);
}

std::string character_name(int code)
{
    // These keys must be picked out before the control range below, or Enter (13) would come out
    // as "Ctrl+M".
    switch (code) {
    case key::enter:
        return "Enter";
    case key::escape:
        return "Esc";
    case key::backspace:
        return "Backspace";
    case '\t':
        return "Tab";
    case ' ':
        return "Space";
    default:
        break;
    }
    // Adding '@' (64) gives the letter held with Ctrl: 4 becomes 'D'.
    if (code < 0x20)
        return std::string("Ctrl+") + static_cast<char>(code + '@');
    return std::string(1, static_cast<char>(code));
}

}  // namespace

std::string key_name(int key)
{
    if (is_extended(key))
        return extended_name(key - extended_base);
    return character_name(key);
}

}  // namespace vt
