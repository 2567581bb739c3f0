// A help page of any bytes through show_instr: the screen is cleared, every
// byte of the page is written as it stands, none of them can act on the
// terminal, one key ends the page and the file is closed again.
#include "tests/fuzz/fuzz_support.h"

#include "platform/file.h"
#include "dialogue/help_pages.h"
#include "dialogue/show_instr.h"

#include <cstdint>
#include <string_view>

using namespace vt;
using vt::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* name = help_command_pages[0];
    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    folder.write(name, data, size);
    static Files files(folder.fd());

    fuzz::PieceConsole con;
    con.queue_key('k');
    show_instr(con, files, name);

    require(con.clears() == 1, "the page starts on a cleared screen");
    require(con.keys_read() == 1, "one key ends the page");
    std::string shown = con.output();
    require(shown == std::string_view(reinterpret_cast<const char*>(data), size),
            "every byte of the page is written as stored, and nothing else");
    require(!fuzz::drives_terminal(shown), "no byte of a page acts on the terminal");

    File* again = files.fopen(name, "rb");
    require(again != nullptr, "the page is closed after it was shown");
    files.fclose(again);
    return 0;
}
