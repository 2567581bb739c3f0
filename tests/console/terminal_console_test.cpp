#include "console/key_decoder.h"
#include "console/locale_charset.h"
#include "console/terminal_console.h"
#include "console/terminal_mode.h"
#include "console/terminal_output.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {
namespace {

constexpr int up = extended_key(scan::up), down = extended_key(scan::down),
              left = extended_key(scan::left), right = extended_key(scan::right),
              home = extended_key(scan::home), end = extended_key(scan::end),
              f1 = extended_key(scan::f1), f3 = extended_key(scan::f3),
              f5 = extended_key(scan::f5), del = extended_key(scan::del),
              unnamed = extended_key(scan::unnamed);
constexpr int refused = KeyDecoder::refused;

// Extended keys from the PC's scan codes.
std::vector<int> pc(std::initializer_list<int> scans)
{
    std::vector<int> keys;
    for (int scan : scans)
        keys.push_back(extended_key(scan));
    return keys;
}

// The keys from scan code first on, one for each.
std::vector<int> pc_run(int first, int count)
{
    std::vector<int> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(extended_key(first + i));
    return keys;
}

std::vector<int> joined(std::vector<int> keys, const std::vector<int>& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// F1-F12 as xterm sends them with its modifier parameter m: 2 Shift,
// 5 Ctrl, 3 Alt.
std::string xterm_function_keys(int m)
{
    std::string bytes;
    const char* const finals[] = {"P", "Q", "R", "S"};
    for (const char* final : finals)
        bytes += "\x1b[1;" + std::to_string(m) + final;
    for (int code : {15, 17, 18, 19, 20, 21, 23, 24})
        bytes += "\x1b[" + std::to_string(code) + ";" + std::to_string(m) + "~";
    return bytes;
}

// Up, Down, Right, Left, Home, End, PgUp, PgDn, Ins, Del with parameter m.
std::string xterm_cursor_keys(int m)
{
    std::string bytes;
    for (const char* final : {"A", "B", "C", "D", "H", "F"})
        bytes += "\x1b[1;" + std::to_string(m) + final;
    for (int code : {5, 6, 2, 3})
        bytes += "\x1b[" + std::to_string(code) + ";" + std::to_string(m) + "~";
    return bytes;
}

// Bytes as a terminal sends them: each burst arrives at once, and a pause
// follows it that outlasts the Esc wait. The input ends after the last.
class Bursts final : public ByteSource {
public:
    explicit Bursts(std::vector<std::string> bursts) : bursts_(std::move(bursts)) {}

    int read_byte(Wait wait) override
    {
        while (current_ < bursts_.size() && pos_ == bursts_[current_].size()) {
            if (wait == Wait::briefly && current_ + 1 < bursts_.size())
                return byte_none;
            ++current_;
            pos_ = 0;
        }
        if (current_ == bursts_.size())
            return byte_end;
        return static_cast<unsigned char>(bursts_[current_][pos_++]);
    }

private:
    std::vector<std::string> bursts_;
    std::size_t current_ = 0;
    std::size_t pos_ = 0;
};

struct KeyCase {
    const char* name;
    std::vector<std::string> bursts;
    std::vector<int> keys;   // before the end of input
    int erase = 0;
    const char* codeset = nullptr;   // the locale's character set, when not UTF-8
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyDecoding : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoding, GivesTheKeys)
{
    const KeyCase& c = GetParam();
    Bursts bytes(c.bursts);
    std::optional<LocaleCharset> charset;
    if (c.codeset) {
        charset.emplace(c.codeset);
        ASSERT_TRUE(charset->usable()) << c.codeset;
    }
    KeyDecoder decoder(c.erase, charset ? &*charset : nullptr);
    std::vector<int> keys;
    for (int key = decoder.next_key(bytes); key != key_eof && keys.size() < 50;
         key = decoder.next_key(bytes))
        keys.push_back(key);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(decoder.next_key(bytes), key_eof) << "the end stays the end";
}

const KeyCase key_cases[] = {
    {"Arrows", {"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOD"}, {up, down, right, left, up, left}},
    {"XtermF1ToF4", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {f1, f1 + 1, f3, f3 + 1}},
    {"XtermF5ToF10", {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"},
     {f5, f5 + 1, f5 + 2, f5 + 3, f5 + 4, f5 + 5}},
    {"RxvtF1ToF4", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}, {f1, f1 + 1, f3, f3 + 1}},
    {"LinuxConsoleF1ToF5", {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, {f1, f1 + 1, f3, f3 + 1, f5}},
    {"HomeForms", {"\x1b[H\x1b[1~\x1b[7~\x1bOH"}, {home, home, home, home}},
    {"EndForms", {"\x1b[F\x1b[4~\x1b[8~\x1bOF"}, {end, end, end, end}},
    {"EditingKeys", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"},
     {extended_key(scan::insert), del, extended_key(scan::page_up), extended_key(scan::page_down)}},
    {"F11AndF12", {"\x1b[23~\x1b[24~"}, pc({133, 134})},
    {"ShiftedFunctionKeys", {xterm_function_keys(2)}, joined(pc_run(84, 10), pc({135, 136}))},
    {"ControlledFunctionKeys", {xterm_function_keys(5)}, joined(pc_run(94, 10), pc({137, 138}))},
    {"AltFunctionKeys", {xterm_function_keys(3)}, joined(pc_run(104, 10), pc({139, 140}))},
    {"ShiftedCursorKeysAsThePlainOnes", {xterm_cursor_keys(2)},
     pc({72, 80, 77, 75, 71, 79, 73, 81, 82, 83})},
    {"ControlledCursorKeys", {xterm_cursor_keys(5)},
     pc({141, 145, 116, 115, 119, 117, 132, 118, 146, 147})},
    {"AltCursorKeys", {xterm_cursor_keys(3)},
     pc({152, 160, 157, 155, 151, 159, 153, 161, 162, 163})},
    {"AltBeforeCtrlBeforeShiftMetaAsAlt", {"\x1b[1;8P\x1b[1;6P\x1b[1;9P\x1b[1;4A\x1b[3;7~"},
     pc({104, 94, 104, 152, 163})},
    {"OlderModifierForms", {"\x1bO5R\x1bO2P\x1b[1;1A"}, pc({96, 84, 72})},
    {"RxvtAndLinuxConsoleShiftedF3ToF10", {"\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~"},
     pc_run(86, 8)},
    {"ShiftTab", {"\x1b[Z\x1b[1;5Z"}, pc({15, 148})},
    {"OtherCompleteSequencesAreOneUnnamedKey",
     {"\x1b[99~x\x1b[1;2Xy\x1bOZz\x1b[123456789~w\x1b[1;2;3Av\x1b[1;5:1Au\x1b[[Z"},
     {unnamed, 'x', unnamed, 'y', unnamed, 'z', unnamed, 'w', unnamed, 'v', unnamed, 'u', unnamed}},
    {"RepliesWithPrivateMarksOrIntermediatesDropped",
     {"\x1b[<0;10;5Mz\x1b[?1;2cy\x1b[>41;320;0cx\x1b[?2004;2$yw\x1b[2 qv"}, {'z', 'y', 'x', 'w', 'v'}},
    {"ControlStringsDropped",
     {"\x1b]11;rgb:0000/0000/0000\x07" "a\x1b]52;c;aGVsbG8=\x1b\\" "b\x1bP>|xterm(380)\x1b\\" "c"
      "\x1b_apc\x1b\\" "d\x1b^pm\x07" "e\x1bXsos\x1b\\" "f\x1b]2;n\xc3\xa1zev\x07" "g"},
     {'a', 'b', 'c', 'd', 'e', 'f', 'g'}},
    {"C1FormsInUtf8", {"\xc2\x9d" "11;rgb:1/2/3\xc2\x9c" "a\xc2\x90" "dcs\x07" "b\xc2\x9b" "1;5C\xc2\x8f" "P"},
     {'a', 'b', extended_key(116), f1}},
    {"ControlStringBrokenOffByAPause", {"\x1b]11;rgb:00", "x"}, {'x'}},
    {"ControlStringBrokenOffByAnotherEsc", {"\x1b]11;rgb:00\x1b[Ax"}, {up, 'x'}},
    {"ControlStringCutByTheEnd", {"\x1bPq#0;2;0;0;0"}, {}},
    {"Latin2LettersFold", {"\xf8\xe8\xb9\xbe\xe1\xf9\xd8"}, {'r', 'c', 's', 'z', 'a', 'u', 'R'}, 0, "ISO-8859-2"},
    {"Latin2OtherCharactersAsTheirByte", {"\xb0\xdf\xf7\xe4"}, {0xF8, 0xE1, 0xF6, 'a'}, 0, "ISO-8859-2"},
    {"Latin2CharacterWithoutAByteRefused", {"\xa2" "a"}, {refused, 'a'}, 0, "ISO-8859-2"},
    {"Latin2Utf8BytesAreLatin2Letters", {"\xc5\x99"}, {'L', refused}, 0, "ISO-8859-2"},
    {"Latin2C1Forms", {"\x9d" "11;rgb:1/2/3\x9c" "a\x9b" "A"}, {'a', up}, 0, "ISO-8859-2"},
    {"Latin2KeySequencesAsEverywhere", {"\x1b[23~\x1bOP\x1b[1;5C"}, pc({133, 59, 116}), 0, "ISO-8859-2"},
    {"MultiByteSetCharacters", {"\xa8\xa2" "a\xa8\xa6"}, {'a', 'a', 'e'}, 0, "GB18030"},
    {"MultiByteSetTruncated", {"\xa8", "a"}, {0xA8, 'a'}, 0, "GB18030"},
    {"SequenceBrokenOffByAPause", {"\x1b[1", "x"}, {'x'}},
    {"SequenceBrokenOffByTheNextOne", {"\x1b[1\x1b[A"}, {up}},
    {"EnterFromCrOrLfAndCrLfOnce", {"a\r\nb\rc\n\nd\n\r"},
     {'a', 13, 'b', 13, 'c', 13, 13, 'd', 13, 13}},
    {"CrLfAcrossBursts", {"a\r", "\nb"}, {'a', 13, 'b'}},
    {"Backspaces", {"\x7f\x08"}, {8, 8}},
    {"TerminalsEraseCharacter", {"\x17" "a"}, {8, 'a'}, 0x17},
    {"PrintableEraseCharacterStaysALetter", {"#"}, {'#'}, '#'},
    {"ControlBytesAsThemselves", {"\x1a\x04\t"}, {26, 4, 9}},
    {"LoneEscAtTheEnd", {"\x1b"}, {27}},
    {"LoneEscThenAPause", {"\x1b", "[A"}, {27, '[', 'A'}},
    {"EscBeforeALetter", {"\x1bx\x1b\x1b[A"}, {27, 'x', 27, up}},
    {"AccentedLettersFold", {"\xc3\xa1\xc5\x98\xc3\xa9\xc3\xbc"}, {'a', 'R', 'e', 'u'}},
    {"OtherCharactersAsTheirByte", {"\xc2\xa3\xe2\x95\x90\xc3\x87"}, {0x9C, 0xCD, 'C'}},
    {"CharacterWithoutAByteRefused", {"\xe2\x98\xba" "a"}, {refused, 'a'}},
    {"InvalidByteAsItself", {"\xe9"}, {0xE9}},
    {"InvalidByteBeforeALetter", {"\xe9" "a"}, {0xE9, 'a'}},
    {"LoneContinuationByte", {"\x80"}, {0x80}},
    {"TruncatedAtTheEnd", {"\xe2\x98"}, {0xE2, 0x98}},
    {"TruncatedByAPause", {"\xc5", "a"}, {0xC5, 'a'}},
    {"OverlongAndSurrogateAsBytes", {"\xc0\xaf\xed\xa0\x80"}, {0xC0, 0xAF, 0xED, 0xA0, 0x80}},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoding, testing::ValuesIn(key_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Output ----

// The translation in pieces of at most room bytes; mode is a LineEnd
// for a transcript or the Cursor of a terminal, followed across the pieces.
template <class Mode>
std::string translated(std::string_view text, Mode&& mode, std::size_t room)
{
    std::string result;
    std::vector<char> out(room);
    while (!text.empty())
        result.append(out.data(), translate_output(text, out.data(), room, mode));
    return result;
}

// Small rooms put the chunk boundary inside every translation.
constexpr std::size_t rooms[] = {max_translated, max_translated + 1, 1024};

struct OutputCase {
    const char* name;
    std::string_view bytes;
    const char* terminal;   // with CR LF line ends
    const char* transcript; // with LF line ends
};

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
        EXPECT_EQ(translated(c.bytes, Cursor{}, room), c.terminal) << "followed, room " << room;
        EXPECT_EQ(translated(c.bytes, LineEnd::lf, room), c.transcript) << "room " << room;
    }
}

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

INSTANTIATE_TEST_SUITE_P(Table, OutputTranslation, testing::ValuesIn(output_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// In a locale's own character set: its glyph where it has one, else the
// base letter, box lines as +, - and |, and ? for the rest.
TEST(OutputTranslation, InALocalesCharacterSet)
{
    struct Case {
        const char* codeset;
        std::string_view bytes;
        std::string_view shown;
    };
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
            for (std::string_view text = c.bytes; !text.empty();)
                shown.append(out, translate_output(text, out, room, LineEnd::crlf, charset.glyphs()));
            EXPECT_EQ(shown, c.shown) << c.codeset << ", room " << room;
        }
    }
}

TEST(LocaleCharset, TheCLocaleAndUtf8KeepUtf8)
{
    for (const char* codeset : {"", "UTF-8", "ANSI_X3.4-1968"})
        EXPECT_TRUE(keeps_utf8(codeset)) << codeset;
    for (const char* codeset : {"ISO-8859-2", "CP1250", "KOI8-R", "GB18030"})
        EXPECT_FALSE(keeps_utf8(codeset)) << codeset;
    EXPECT_FALSE(LocaleCharset("NO-SUCH-SET").usable());
}

// A backspace on a terminal, from the top-left cell of a cleared screen.
struct BackspaceCase {
    const char* name;
    std::string bytes;
    std::string terminal;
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

const std::string up_to_last = "\x1b[A\x1b[80G";   // the row above, its last column
const std::string to_last = "\x1b[80G";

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
};

INSTANTIATE_TEST_SUITE_P(Table, BackspaceOnATerminal, testing::ValuesIn(backspace_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColourSequence, PaletteOrderAndDefaultsForTheStartColours)
{
    struct Case {
        int text, background;
        const char* sequence;
    };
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

TEST(RawModes, KeysOneByOneWithCtrlCStillInterrupting)
{
    termios cooked = {};
    cooked.c_iflag = ICRNL | IXON | BRKINT;
    cooked.c_oflag = OPOST | ONLCR;
    cooked.c_lflag = ECHO | ICANON | ISIG | IEXTEN;
    cooked.c_cc[VSUSP] = 0x1A;
    cooked.c_cc[VINTR] = 0x03;
    termios raw = raw_modes(cooked);
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u);
    EXPECT_EQ(raw.c_cc[VINTR], 0x03);
    EXPECT_EQ(raw.c_cc[VSUSP], _POSIX_VDISABLE) << "Ctrl-Z is the end-of-input key";
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
}

// ---- The console on pipes ----

class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe(fds_), 0); }
    ~Pipe()
    {
        close_write();
        close_read();
    }
    int read_fd() const { return fds_[0]; }
    int write_fd() const { return fds_[1]; }
    void feed(std::string_view bytes)
    {
        EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close_write();
    }
    std::string drain()
    {
        close_write();
        std::string bytes;
        char buffer[4096];
        for (ssize_t n; (n = read(fds_[0], buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    }
    void close_read() { close_fd(fds_[0]); }
    void close_write() { close_fd(fds_[1]); }

private:
    static void close_fd(int& fd)
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    int fds_[2] = {-1, -1};
};

TEST(ConsoleOnPipes, TranscriptWithoutControlSequences)
{
    Pipe in, out;
    in.feed("y\x1b[A\xe2\x98\xba\xc3\xa1");
    {
        TerminalConsole con(in.read_fd(), out.write_fd());
        EXPECT_EQ(con._gettextcolor(), 7);
        EXPECT_EQ(con._getbkcolor(), 0);
        con._settextcolor(0);
        con._setbkcolor(7);
        EXPECT_EQ(con._gettextcolor(), 0);
        EXPECT_EQ(con._getbkcolor(), 7);
        con._clearscreen(0);
        con.printf("\n \xb3 %s \x1b", "ok");
        con.printf("\n%s\b\b", std::string(81, 'x').c_str());
        EXPECT_EQ(con.getch(), 'y');
        EXPECT_EQ(con.getch(), 0);
        EXPECT_EQ(con.getch(), scan::up);
        EXPECT_EQ(con.getch(), 'a') << "the refused character rang the bell and was dropped";
        EXPECT_EQ(con.getch(), key_eof);
    }
    EXPECT_EQ(out.drain(), "\f\n \xe2\x94\x82 ok \xe2\x86\x90\n" + std::string(81, 'x') + "\b\b\a")
        << "backspaces stay backspaces, also where a terminal's row would have wrapped";
}

TEST(ConsoleOnPipes, InALatin2Locale)
{
    Pipe in, out;
    in.feed("\xf8" "e\xe8" "\xb0");
    {
        TerminalEnvironment latin2;
        latin2.codeset = "ISO-8859-2";
        TerminalConsole con(in.read_fd(), out.write_fd(), latin2);
        con.printf("\xd5\xcd\xb8 \xa0\x85 \x01");
        EXPECT_EQ(con.getch(), 'r');
        EXPECT_EQ(con.getch(), 'e');
        EXPECT_EQ(con.getch(), 'c');
        EXPECT_EQ(con.getch(), 0xF8) << "the degree sign of both sets";
        EXPECT_EQ(con.getch(), key_eof);
    }
    EXPECT_EQ(out.drain(), "+-+ \xe1" "a ?");
}

TEST(ConsoleOnPipes, AnUnknownCharacterSetKeepsUtf8)
{
    Pipe in, out;
    in.feed("\xc5\x99");
    {
        TerminalEnvironment unknown;
        unknown.codeset = "NO-SUCH-SET";
        TerminalConsole con(in.read_fd(), out.write_fd(), unknown);
        con.printf("\xcd");
        EXPECT_EQ(con.getch(), 'r');
    }
    EXPECT_EQ(out.drain(), "\xe2\x95\x90");
}

TEST(ConsoleOnPipes, LostOutputEndsTheInput)
{
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    Pipe in, out;
    in.feed("abc");
    out.close_read();
    {
        TerminalConsole con(in.read_fd(), out.write_fd());
        con.printf("lost");
        EXPECT_EQ(con.getch(), key_eof);
        EXPECT_EQ(con.finish(), EPIPE) << "why, for the message at the end";
        EXPECT_EQ(con.finish(), EPIPE) << "the same on a later call";
    }
    sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
}  // namespace vt
