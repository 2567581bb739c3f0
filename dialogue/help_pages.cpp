#include "dialogue/help_pages.h"

namespace vt {

void show_instr(Console& con, Files& files, const char* file_name)
{
    con._clearscreen(0);
    File* page = files.fopen(file_name, "rb");
    if (page != nullptr) {
        // Streamed: each byte is on the screen as soon as it is read, so a
        // page has no size limit.
        for (int byte = page->getc(); byte != file_eof; byte = page->getc())
            con.printf("%c", byte);
        files.fclose(page);
    } else {
        con.printf("\n Error in opening file %s", file_name);
    }
    con.getch();
}

}  // namespace vt
