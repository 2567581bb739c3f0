#include "dialogue/show_instr.h"

namespace vt {

namespace {

// A page goes out in runs of this many bytes.
constexpr int run_length = 512;

}  // namespace

void show_instr(Console& con, Files& files, const char* file_name)
{
    con._clearscreen(0);
    File* page = files.fopen(file_name, "rb");
    if (page != nullptr) {
        // Streamed as it is read, so a page has no size limit.
        char run[run_length];
        std::size_t length = 0;
        for (int byte = page->getc(); byte != file_eof; byte = page->getc()) {
            run[length++] = static_cast<char>(byte);
            if (length == run_length) {
                con.write_bytes({run, length});
                length = 0;
            }
        }
        con.write_bytes({run, length});
        files.fclose(page);
    } else {
        con.printf("\n Error in opening file %s", file_name);
    }
    con.getch();
}

}  // namespace vt
