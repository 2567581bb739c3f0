#include "dialogue/screens.h"
#include "version.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vt {

namespace {

// Joins string literals at compile time, so that a row holding the credit
// text is still one constant piece.
template <std::size_t... N>
constexpr auto join(const char (&... parts)[N])
{
    std::array<char, (N + ...) - sizeof...(N) + 1> out{};
    std::size_t at = 0;
    auto append = [&](const char* part, std::size_t size) {
        for (std::size_t i = 0; i + 1 < size; ++i)
            out[at++] = part[i];
    };
    (append(parts, N), ...);
    return out;
}

// Box rows in code page 437: ╒ ═ ╕ on top, │ at the sides, ╘ ═ ╛ below.
constexpr char box_top[] =
    " \xD5\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB8";
constexpr char box_bottom[] =
    "\n \xD4\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBE";

// A year and the makers' name, padded to 22 columns: the banner and the
// introduction screen's last row both end with it.
constexpr char credit[] = "(c) 2026 VerbaTrove   ";
static_assert(sizeof credit - 1 == 22);

// A text of exactly N columns, held as a literal would be, so that join
// takes it.
template <std::size_t N>
struct Field {
    char text[N + 1]{};
};

// text padded with blanks to N columns; a longer text is cut.
template <std::size_t N>
constexpr Field<N> padded(std::string_view text)
{
    Field<N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out.text[i] = i < text.size() ? text[i] : ' ';
    return out;
}

// The version and the blanks after it fill columns 15 to 55, up to the
// credit; a longer version would push the box's right side out.
constexpr std::size_t version_columns = 41;
static_assert(std::string_view(program_version).size() < version_columns);
constexpr auto version_field = padded<version_columns>(program_version);

constexpr auto title_middle = join(
    "\n \xB3 VerbaTrove ", version_field.text, credit, " \xB3");
constexpr char intro_middle[] =
    "\n \xB3                                VerbaTrove                                  \xB3";

// Both boxes span columns 1 to 79: the row's blank, then 78 columns of box.
static_assert(sizeof box_top - 1 == 79);
static_assert(sizeof box_bottom - 2 == 79);
static_assert(title_middle.size() - 2 == 79);
static_assert(sizeof intro_middle - 2 == 79);

constexpr auto continue_text = join(
    "<Press ENTER to Continue>                    VerbaTrove ", credit);

struct BodyRow {
    const char* prefix;  // "\n " for the next row, "\n\n " to leave one empty
    const char* text;    // exactly 78 columns
};

constexpr const char* next_row = "\n ";
constexpr const char* after_gap = "\n\n ";

constexpr BodyRow intro_body[] = {
    {after_gap, "Welcome to VerbaTrove, a Czech-English dictionary for the text screen. Type a "},
    {next_row,  "Czech word, or an English word after a backslash. What this version offers:   "},
    {after_gap, "          A cleaner interface, the handling of wildcards (?, *), and          "},
    {next_row,  "    English -> Czech translation as well as Czech -> English translation.     "},
    {after_gap, "Corrections and missing words are welcome, and so are reports of faults in the"},
    {next_row,  "program. VerbaTrove is an open project, and this is where to find it:         "},
    {after_gap, "                     VerbaTrove, a free software project                      "},
    {next_row,  "         Source code: see the README file that comes with the program         "},
    {next_row,  "           Bug reports and corrections: where that README file says           "},
    {after_gap, "Program: MIT licence. Shipped dictionary: our own. Built from FreeDict: GPL-2+"},
    {after_gap, "Fine Print:                                                                   "},
    {next_row,  "No responsibility is taken for errors or ommissions in the translation. If an "},
    {next_row,  "exact translation is required, utilize the services of a reputable translator."},
    {after_gap, continue_text.data()},
};

constexpr bool all_rows_78_wide()
{
    for (const BodyRow& row : intro_body)
        if (std::string_view(row.text).size() != 78)
            return false;
    return true;
}
static_assert(all_rows_78_wide());

void write_piece(Console& con, const char* piece)
{
    con.write_bytes(piece);
}

}  // namespace

void show_title(Console& con)
{
    con._clearscreen(0);
    write_piece(con, box_top);
    write_piece(con, title_middle.data());
    write_piece(con, box_bottom);
}

void show_intro(Console& con)
{
    con._clearscreen(0);
    write_piece(con, box_top);
    write_piece(con, intro_middle);
    write_piece(con, box_bottom);
    for (const BodyRow& row : intro_body) {
        write_piece(con, row.prefix);
        write_piece(con, row.text);
    }
    // The screen takes 24 rows; this leaves the cursor on the 25th.
    write_piece(con, "\n");
    con.getch();
}

}  // namespace vt
