#include "dialogue/main_loop.h"

#include "dialogue/help_pages.h"
#include "dialogue/show_instr.h"
#include "dialogue/screens.h"
#include "dialogue/look_up.h"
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

// oldtext and oldbg keep the user's colours in 16 bits, as the dialogue's
// data has always had them: the low 16 bits stored, widened back with the
// sign on restore. Colours are palette numbers 0-15, so nothing is lost.
int16_t saved_colour(Colour colour)
{
    return static_cast<int16_t>(colour);
}

void restore_colours_and_say_goodbye(Console& con, int16_t oldtext, int16_t oldbg)
{
    con._settextcolor(oldtext);
    con._setbkcolor(oldbg);
    con._clearscreen(0);
    con.printf("\nNashledanou!");
}

}  // namespace

int run_main(Console& con, Files& files, SideFiles* side)
{
    char word[line_size] = {};
    int16_t wordlen = 0;
    Record record = {};

    int16_t oldtext = saved_colour(con._gettextcolor());
    int16_t oldbg = saved_colour(con._getbkcolor());
    con._settextcolor(dialogue_text_colour);
    con._setbkcolor(dialogue_background);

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
        look_up(con, files, record, word, wordlen, Scan::fast, side);
        con.getche();
    }
    restore_colours_and_say_goodbye(con, oldtext, oldbg);
    return 0;
}

}  // namespace vt
