#include "dialogue/main_loop.h"

#include "dialogue/help_pages.h"
#include "dialogue/screens.h"
#include "dictionary/look_up.h"
#include "dictionary/search_word.h"

#include <cstdint>

namespace vt {

namespace {

template <std::size_t N>
void show_pages(Console& con, Files& files, const char* const (&pages)[N])
{
    for (const char* page : pages)
        show_instr(con, files, page);
}

void bail_out(Console& con, int16_t oldtext, int16_t oldbg)
{
    con._settextcolor(oldtext);
    con._setbkcolor(static_cast<int32_t>(oldbg));
    con._clearscreen(0);
    con.printf("\nNashledanou!");
}

}  // namespace

int run_main(Console& con, Files& files)
{
    char word[line_size] = {};
    int16_t wordlen = 0;
    Record record = {};

    int16_t oldtext = con._gettextcolor();
    auto oldbg = static_cast<int16_t>(con._getbkcolor());
    con._settextcolor(0);
    con._setbkcolor(7);

    show_intro(con);
    show_title(con);
    con.printf("\n Would you like instructions? (y/n): ");
    int ch1 = con.getch();
    if (ch1 == 'y' || ch1 == 'Y')
        show_pages(con, files, startup_pages);

    // One prompt a round: the banner is drawn anew each time, and only the
    // exit command or the end of input leaves.
    for (;;) {
        show_title(con);
        con.printf("\n Enter a Czech word or phrase,");
        con.printf(" an English word preceded by a \\,");
        con.printf("\n H (help), [F3] (recall last word), or X (exit): ");
        con.fflush_stdin();
        // At the end of input there is no next line to wait for: leave as
        // the exit command does.
        if (!con.gets(word))
            break;
        con.printf("\n");
        wordlen = lower_line(word);
        if (wordlen == 1 && word[0] == 'x')
            break;
        if (wordlen == 0)
            continue;
        if (wordlen == 1 && word[0] == 'h') {
            show_pages(con, files, help_command_pages);
            continue;
        }
        look_up(con, files, record, word, wordlen);
        con.getche();
    }
    bail_out(con, oldtext, oldbg);
    return 0;
}

}  // namespace vt
