/*
 * Checks how the bytes the program prints, in the PC character set, turn into what a terminal, a
 * transcript or a locale's own character set receives. The table tests feed each text to
 * translate_output piece by piece until none is left, and repeat this with several output sizes,
 * so a result that depended on where a piece ends would show. Backspaces get a table of their own,
 * because a Cursor has to follow the column across pieces to know when a step back crosses a
 * wrapped row. The colour test stands apart and compares whole escape sequences.
 */
#include "platform/locale_charset.h"
#include "console/terminal_output.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vt {
namespace {

// The translation in pieces of at most room bytes; mode is a LineEnd
// for a transcript or the Cursor of a terminal, followed across the pieces.
template <class Mode>
std::string translated(std::string_view text, Mode&& mode, std::size_t room)
{
    std::string result;
    std::vector<char> out(room);
    // translate_output shortens text by what it has used and returns the number of bytes written.
    // The loop ends only if each call uses up something, so room must hold the longest single
    // translation, max_translated.
    while (!text.empty())
        result.append(out.data(), translate_output(text, out.data(), room, mode));
    return result;
}

// Small rooms put the chunk boundary inside every translation.
constexpr std::size_t rooms[] = {max_translated, max_translated + 1, 1024};

struct OutputCase {
    const char* name;
    // A view with a length, so that a case can hold a zero byte. The expected texts are C strings
    // and cannot.
    std::string_view bytes;
    const char* terminal;   // with CR LF line ends
    const char* transcript; // with LF line ends
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of a dump of its bytes.
void PrintTo(const OutputCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutputTranslation : public testing::TestWithParam<OutputCase> {};

TEST_P(OutputTranslation, ShowsGlyphsNotControls)
{
    const OutputCase& c = GetParam();
    for (std::size_t room : rooms) {
        EXPECT_EQ(translated(c.bytes, LineEnd::crlf, room), c.terminal) << "room " << room;
        // The temporary Cursor lives until translated() returns, so one cursor follows the whole
        // text. These texts are short and never wrap, hence the same result as for LineEnd::crlf.
        EXPECT_EQ(translated(c.bytes, Cursor{}, room), c.terminal) << "followed, room " << room;
        EXPECT_EQ(translated(c.bytes, LineEnd::lf, room), c.transcript) << "room " << room;
    }
}

// A zero byte shows as a blank; its case needs the explicit length 4, or the view would end before
// it. 0x9B comes out as the two bytes of a cent sign, never as a raw byte that a terminal could
// take for the start of a control sequence.
const OutputCase output_cases[] = {
    {"Ascii", "Praha: Prague", "Praha: Prague", "Praha: Prague"},
    {"LineBreak", "a\nb\n", "a\r\nb\r\n", "a\nb\n"},
    {"EscShowsAsArrow", "\x1b[2J", "\xe2\x86\x90[2J", "\xe2\x86\x90[2J"},
    {"BoxDrawing", "\xd5\xcd\xb8", "\xe2\x95\x92\xe2\x95\x90\xe2\x95\x95",
     "\xe2\x95\x92\xe2\x95\x90\xe2\x95\x95"},
    {"OtherControlsShowAsGlyphs", std::string_view("\x01\x7f\x0c\x00", 4),
     "\xe2\x98\xba\xe2\x8c\x82\xe2\x99\x80 ", "\xe2\x98\xba\xe2\x8c\x82\xe2\x99\x80 "},
    {"HighBytesNeverC1Controls", "\x9b\x84\xff", "\xc2\xa2\xc3\xa4\xc2\xa0", "\xc2\xa2\xc3\xa4\xc2\xa0"},
    {"EditingControlsPass", "\a\b \b\t\r", "\a\b \b\t\r", "\a\b \b\t\r"},
};

// The generator makes each case's name part of the test's name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, OutputTranslation, testing::ValuesIn(output_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Plain bytes are taken sixteen at a time and the last few as the end of the
// sixteen before them: a byte to translate is found at every place of texts
// longer and shorter than that.
TEST(OutputTranslation, FindsTheByteToTranslateAtEveryPlace)
{
    struct Byte {
        char byte;
        const char* terminal;
        const char* transcript;
    };
    // Lengths 1 to 40 cover texts below sixteen, exact multiples and remainders. With 20 bytes the
    // last sixteen are 4 to 19 and overlap the first block, so a byte at place 10 must still be
    // translated just once.
    for (Byte b : {Byte{'\n', "\r\n", "\n"}, Byte{'\xcd', "\xe2\x95\x90", "\xe2\x95\x90"}})
        for (std::size_t length = 1; length <= 40; ++length)
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = b.byte;
                // Builds the expected text: length 5 with a line feed at 2 gives "aa", CR LF,
                // "aa".
                auto with = [&](const char* t) { return std::string(at, 'a') + t + std::string(length - at - 1, 'a'); };
                EXPECT_EQ(translated(text, LineEnd::lf, 1024), with(b.transcript)) << length << " " << at;
                EXPECT_EQ(translated(text, LineEnd::crlf, 1024), with(b.terminal)) << length << " " << at;
                EXPECT_EQ(translated(text, Cursor{}, 1024), with(b.terminal)) << length << " " << at;
            }
}

// In a locale's own character set: its glyph where it has one, else the
// base letter, box lines as +, - and |, and ? for the rest.
TEST(OutputTranslation, InALocalesCharacterSet)
{
    struct Case {
        const char* codeset;
        std::string_view bytes;
        std::string_view shown;
    };
    // The same byte can differ by codeset: 0x85 becomes a plain a in ISO-8859-2 but 0xE0 in
    // ISO-8859-1, which has the accented letter. One expected text is split in two literals
    // because the letter a would otherwise be read as part of the hex escape before it.
    const Case cases[] = {
        {"ISO-8859-2", "\xd5\xcd\xb8\n\xb3\xc4\xba\xc5\xd9", "+-+\r\n|-|++"},
        {"ISO-8859-2", "\xa0\x82\x85\x87\x81\xf8\xe1\x8e", "\xe1\xe9" "a\xe7\xfc\xb0\xdf\xc4"},
        {"ISO-8859-2", std::string_view("\x01\x1b\x7f\xb0\xdb\x9c\x00", 7), "??????" " "},
        {"ISO-8859-2", "mel: sand\a\b\t\r", "mel: sand\a\b\t\r"},
        {"ISO-8859-1", "\x9c\xa0\xf8\x85\xcd", "\xa3\xe1\xb0\xe0-"},
        {"ANSI_X3.4-1968", "\xa0\xb3\xc9", "a|+"},
    };
    for (const Case& c : cases) {
        LocaleCharset charset(c.codeset);
        ASSERT_TRUE(charset.usable()) << c.codeset;
        for (std::size_t room : rooms) {
            std::string shown;
            char out[1024];
            // The loop is written out because translated() passes no glyph table. The buffer has
            // the size of the largest room.
            for (std::string_view text = c.bytes; !text.empty();)
                shown.append(out, translate_output(text, out, room, LineEnd::crlf, charset.glyphs()));
            EXPECT_EQ(shown, c.shown) << c.codeset << ", room " << room;
        }
    }
}

// A backspace on a terminal, from the top-left cell of a cleared screen.
struct BackspaceCase {
    const char* name;
    std::string bytes;
    std::string terminal;
    // Columns of the terminal; cases that leave it out get 80.
    int width = 80;
};

void PrintTo(const BackspaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class BackspaceOnATerminal : public testing::TestWithParam<BackspaceCase> {};

TEST_P(BackspaceOnATerminal, StepsBackOverTheEndOfAWrappedRow)
{
    const BackspaceCase& c = GetParam();
    for (std::size_t room : rooms)
        EXPECT_EQ(translated(c.bytes, Cursor{c.width}, room), c.terminal) << "room " << room;
}

std::string glyphs(int count)
{
    return std::string(static_cast<std::size_t>(count), 'x');
}

// A terminal's own backspace stops at column 1, so crossing a wrap takes "up one row" and "go to
// column 80". Both strings must stay above the table, whose initialisation uses them.
const std::string up_to_last = "\x1b[A\x1b[80G";   // the row above, its last column
const std::string to_last = "\x1b[80G";

// OverTheWrap, traced: glyph 81 stands in column 1 of row two with the cursor in column 2. The
// first backspace, the blank and the second backspace end in column 1, so the third must go up to
// column 80. The blank written there leaves the wrap pending, and the last backspace becomes a
// move to column 80, since a plain one would land in 79.
const BackspaceCase backspace_cases[] = {
    {"WithinARow", "ab\b \b", "ab\b \b"},
    {"AtColumnOneOfTheFirstRow", "\b", "\b"},
    {"AtColumnOneAfterALineEnd", glyphs(81) + "\n\b", glyphs(81) + "\r\n\b"},
    {"FromColumn80NotYetWritten", glyphs(79) + "\b", glyphs(79) + "\b"},
    {"AfterTheLastColumn", glyphs(80) + "\b \b", glyphs(80) + to_last + " " + to_last},
    {"CarriageReturnEndsThePendingWrap", glyphs(80) + "\r\b", glyphs(80) + "\r\b"},
    {"OverTheWrap", glyphs(81) + "\b \b\b \b",
     glyphs(81) + "\b \b" + up_to_last + " " + to_last},
    {"BackOverTwoWraps", glyphs(161) + std::string(83, '\b'),
     glyphs(161) + "\b" + up_to_last + std::string(79, '\b') + up_to_last + "\b"},
    {"WrapsAgainAfterSteppingBack", glyphs(81) + "\b\by\bzw\b\b",
     glyphs(81) + "\b" + up_to_last + "y" + to_last + "zw\b" + up_to_last},
    {"ControlBytesTakeAColumnAsGlyphs", glyphs(79) + "\x01\b", glyphs(79) + "\xe2\x98\xba" + to_last},
    {"BellTakesNone", glyphs(80) + "\a\b", glyphs(80) + "\a" + to_last},
    {"TabToTheLastColumn", glyphs(72) + "\tx\b", glyphs(72) + "\tx" + to_last},
    {"TabStopsEveryEighthColumn", "\t\tab" + glyphs(62) + "\b", "\t\tab" + glyphs(62) + to_last},
    {"TabInThePendingWrapMovesNothing", glyphs(80) + "\t\b", glyphs(80) + "\t" + to_last},
    {"AWiderTerminal", glyphs(100) + "\b\b", glyphs(100) + "\x1b[100G\b", 100},
    {"NoWrapAt80OnAWiderTerminal", glyphs(81) + "\b\b", glyphs(81) + "\b\b", 100},
    {"TheWidestTerminal", glyphs(65536) + "\b\b", glyphs(65536) + "\b\x1b[A\x1b[65535G", 65535},
    {"AOneColumnTerminal", "abc\b\b", "abc\x1b[1G\x1b[A\x1b[1G", 1},
};

INSTANTIATE_TEST_SUITE_P(Table, BackspaceOnATerminal, testing::ValuesIn(backspace_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ColourSequence, PaletteOrderAndDefaultsForTheStartColours)
{
    struct Case {
        int text, background;
        const char* sequence;
    };
    // The program's palette has blue as 1 and red as 4, the escape codes the other way round, so 1
    // on 4 gives 34 and 41. Colours from 8 up use the bright ranges: 12 is bright red, 91. The
    // pair 7 on 0 selects the terminal's own defaults.
    const Case cases[] = {
        {0, 7, "\x1b[30;47m"},  {7, 0, "\x1b[39;49m"},    {1, 4, "\x1b[34;41m"},
        {3, 6, "\x1b[36;43m"},  {15, 8, "\x1b[97;100m"},  {12, 9, "\x1b[91;104m"},
        {8, 15, "\x1b[90;107m"},
    };
    for (const Case& c : cases) {
        char out[max_colour_sequence];
        std::size_t length = colour_sequence(c.text, c.background, out);
        EXPECT_EQ(std::string(out, length), c.sequence) << c.text << " on " << c.background;
    }
}

}  // namespace
}  // namespace vt
