/*
 * Reads keys in a loop and prints each one's name beside its decimal codes, until Ctrl-D or the
 * end of input.
 */
#include "dialogue/key_report.h"

#include "console/key_names.h"
#include "console/keys.h"

#include <string>

namespace vt {

void report_keys(Console& con)
{
    con.printf("Each key as verbatrove reads it, and its codes; Ctrl-D ends.\n");
    for (;;) {
        int code = con.getch();
        if (code == key_eof || code == key::ctrl_d)
            return;
        std::string codes = std::to_string(code);
        int key = code;
        if (code == 0) {
            // A 0 announces a second code, read here so both land on one line: 0, then 25 gives "0
            // 25".
            int scan_code = con.getch();
            codes.append(" ").append(std::to_string(scan_code));
            key = extended_key(scan_code);
        }
        con.printf("%-12s %s\n", key_name(key).c_str(), codes.c_str());
    }
}

}  // namespace vt
