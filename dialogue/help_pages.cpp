#include "dialogue/help_pages.h"

namespace vt {

namespace {

// A run of a page's bytes goes out in one printf; a zero byte, which "%s"
// would take for the end, goes out alone through "%c".
constexpr int run_length = 512;

}  // namespace

void show_instr(Console& con, Files& files, const char* file_name)
{
    con._clearscreen(0);
    File* page = files.fopen(file_name, "rb");
    if (page != nullptr) {
        // Streamed as it is read, so a page has no size limit.
        char run[run_length + 1];
        int length = 0;
        for (int byte = page->getc(); byte != file_eof; byte = page->getc()) {
            if (byte != 0)
                run[length++] = static_cast<char>(byte);
            if (byte == 0 || length == run_length) {
                run[length] = '\0';
                con.printf("%s", run);
                length = 0;
            }
            if (byte == 0)
                con.printf("%c", 0);
        }
        run[length] = '\0';
        if (length > 0)
            con.printf("%s", run);
        files.fclose(page);
    } else {
        con.printf("\n Error in opening file %s", file_name);
    }
    con.getch();
}

}  // namespace vt
