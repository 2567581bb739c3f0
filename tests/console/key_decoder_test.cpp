/*
 * Feeds terminal input to KeyDecoder and compares the keys that come out, one table row for each
 * case. A row holds its bytes as bursts, which a scripted ByteSource plays back with a pause
 * between them, so that the decoder's timing is tested without a clock. The one parameterized test
 * sets up the decoder from the row, collects keys until the end of input and compares the whole
 * list. Small helpers build the longer byte strings and key lists, whose orders must match each
 * other.
 */
#include "console/console.h"
#include "console/key_decoder.h"
#include "platform/locale_charset.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vt {

// gtest finds this by argument-dependent lookup when a comparison fails, so it stands in vt and
// not in the unnamed namespace below.
void PrintTo(const KeyRead& key, std::ostream* out)
{
    if (key.is_code())
        *out << key.code();
    else if (key.is(KeyRead::Event::refused))
        *out << "refused";
    else
        *out << "event";
}

namespace {

// The rows write F2 as f1 + 1 and F6 as f5 + 1, which needs neighbouring scan codes to give
// neighbouring keys.
constexpr int up = extended_key(scan::up), down = extended_key(scan::down),
              left = extended_key(scan::left), right = extended_key(scan::right),
              home = extended_key(scan::home), end = extended_key(scan::end),
              f1 = extended_key(scan::f1), f3 = extended_key(scan::f3),
              f5 = extended_key(scan::f5), del = extended_key(scan::del),
              unnamed = extended_key(scan::unnamed);
// Expected where a complete character has no key to give. Decoding goes on after it: the rows have
// an 'a' follow and still arrive.
constexpr KeyRead refused = KeyRead::Event::refused;

using Keys = std::vector<KeyRead>;

// Extended keys from the PC's scan codes.
Keys pc(std::initializer_list<int> scans)
{
    Keys keys;
    for (int scan : scans)
        keys.push_back(extended_key(scan));
    return keys;
}

// The keys from scan code first on, one for each.
Keys pc_run(int first, int count)
{
    Keys keys;
    // pc_run(84, 10) gives scan codes 84 to 93, which the rows expect for F1 to F10 with Shift.
    for (int i = 0; i < count; ++i)
        keys.push_back(extended_key(first + i));
    return keys;
}

// Lets a row mix characters, named keys and runs in one list. The first list is taken by value, so
// the caller's own stays as it was.
Keys joined(Keys keys, const Keys& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// F1-F12 as xterm sends them with its modifier parameter m: 2 Shift,
// 5 Ctrl, 3 Alt.
std::string xterm_function_keys(int m)
{
    std::string bytes;
    // F1 to F4 carry the modifier before a final letter: with m = 2, F1 is Esc [1;2P.
    const char* const finals[] = {"P", "Q", "R", "S"};
    for (const char* final : finals)
        bytes += "\x1b[1;" + std::to_string(m) + final;
    // F5 to F12 carry it between their number and ~: with m = 2, F5 is Esc [15;2~. The numbers
    // skip 16 and 22, as xterm's do.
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
    // The order is PgUp, PgDn, Ins, Del. The rows list their scan codes in the same order, so a
    // change here must be made there too.
    for (int code : {5, 6, 2, 3})
        bytes += "\x1b[" + std::to_string(code) + ";" + std::to_string(m) + "~";
    return bytes;
}

// Bytes as a terminal sends them: each burst arrives at once, and a pause
// follows it that outlasts the Esc wait. The input ends after the last.
class Bursts final : public ByteSource {
public:
    explicit Bursts(std::vector<std::string> bursts) : bursts_(std::move(bursts)) {}

    KeyRead read_byte(Wait wait) override
    {
        // A loop rather than a single test, so that an empty burst is passed over and never
        // indexed.
        while (current_ < bursts_.size() && pos_ == bursts_[current_].size()) {
            // A brief wait at the end of a burst reports the pause and moves nothing, so it gives
            // the same answer until a longer wait steps to the next burst. With the bursts Esc and
            // [A, the decoder sees Esc, then nothing_yet, then [ as a new key. The last burst has
            // no pause after it: even a brief wait runs on to the end of input.
            if (wait == Wait::briefly && current_ + 1 < bursts_.size())
                return KeyRead::Event::nothing_yet;
            ++current_;
            pos_ = 0;
        }
        if (current_ == bursts_.size())
            return KeyRead::Event::end_of_input;
        // The cast keeps bytes from 0x80 up positive: 0xE9 must arrive as 233, not as a negative
        // number where char is signed.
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
    Keys keys;   // before the end of input
    // The terminal's erase character, handed to the decoder. The rows expect 0x17 to become
    // Backspace (8), but a printable one such as # to stay itself.
    int erase = 0;
    const char* codeset = nullptr;   // the locale's character set, when not UTF-8
};

// KeyCase is in the unnamed namespace, so its printer is too. Without one, gtest would show a
// failing row as raw bytes.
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
        // A set that iconv does not know on this machine fails the row here, before the decoder
        // can use a charset without a valid descriptor.
        ASSERT_TRUE(charset->usable()) << c.codeset;
    }
    // The decoder is given the charset's address, so the charset is declared first and outlives
    // it. Null stands for UTF-8.
    KeyDecoder decoder(c.erase, charset ? &*charset : nullptr);
    constexpr KeyRead end_of_input = KeyRead::Event::end_of_input;
    Keys keys;
    // The limit ends the loop should the decoder never report the end. The longest row,
    // SequenceTooLongForAKey, expects 42 keys, and a row with more than 50 could not pass.
    for (KeyRead key = decoder.next_key(bytes); key != end_of_input && keys.size() < 50;
         key = decoder.next_key(bytes))
        keys.push_back(key);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(decoder.next_key(bytes), end_of_input) << "the end stays the end";
}

// A hex escape takes in every hex digit that follows it, so a string is split where a digit or a
// letter from a to f comes next: "\x1b" "a" is Esc and a, while "\x1ba" would be a single escape
// too large for a char. Separate bursts, with a comma between them, mean a pause instead. In
// SequenceBrokenOffByAPause, Esc [1 is cut off before its final byte, so Esc and [ become one
// unnamed Alt key, 1 is a key of its own, and x follows after the pause.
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
    // The program asks the terminal for no reply: what only a reply would
    // send after Esc is Alt and its first byte, and the rest typed keys.
    {"ReplyFormsAfterEscAreAltAndTheKeysTyped", {"\x1b[?1cy\x1b[2 qv"},
     {unnamed, '?', '1', 'c', 'y', unnamed, '2', ' ', 'q', 'v'}},
    {"EscAndAStringsStartIsAltAndThatKey", {"ab\x1bPcd\r\x1b]x\x1bX\x1b^\x1b_y"},
     joined({'a', 'b'}, joined(pc({25}), joined({'c', 'd', 13, unnamed, 'x'}, joined(pc({45}), {unnamed, unnamed, 'y'}))))},
    {"C1FormsInUtf8", {"\xc2\x9b" "1;5C\xc2\x8f" "P\xc2\x9d" "a\xc2\x9b" "?1c" "b"},
     {extended_key(116), f1, refused, 'a', 'b'}},
    {"Latin2LettersFold", {"\xf8\xe8\xb9\xbe\xe1\xf9\xd8"}, {'r', 'c', 's', 'z', 'a', 'u', 'R'}, 0, "ISO-8859-2"},
    {"Latin2OtherCharactersAsTheirByte", {"\xb0\xdf\xf7\xe4"}, {0xF8, 0xE1, 0xF6, 'a'}, 0, "ISO-8859-2"},
    {"Latin2CharacterWithoutAByteRefused", {"\xa2" "a"}, {refused, 'a'}, 0, "ISO-8859-2"},
    {"Latin2Utf8BytesAreLatin2Letters", {"\xc5\x99"}, {'L', refused}, 0, "ISO-8859-2"},
    {"Latin2C1Forms", {"\x9d" "a\x9b" "A"}, {refused, 'a', up}, 0, "ISO-8859-2"},
    {"Latin2KeySequencesAsEverywhere", {"\x1b[23~\x1bOP\x1b[1;5C"}, pc({133, 59, 116}), 0, "ISO-8859-2"},
    {"MultiByteSetCharacters", {"\xa8\xa2" "a\xa8\xa6"}, {'a', 'a', 'e'}, 0, "GB18030"},
    {"MultiByteSetTruncated", {"\xa8", "a"}, {0xA8, 'a'}, 0, "GB18030"},
    {"SequenceBrokenOffByAPause", {"\x1b[1", "x"}, {unnamed, '1', 'x'}},
    {"SequenceBrokenOffByTheNextOneOrAControl", {"\x1b[1\x1b[A\x1bO2\r"}, joined({unnamed, '1', up}, joined(pc({24}), {'2', 13}))},
    {"SequenceTooLongForAKey", {"\x1b[" + std::string(40, '1') + "x"},
     joined({unnamed}, joined(Keys(40, '1'), {'x'}))},
    {"EnterFromCrOrLfAndCrLfOnce", {"a\r\nb\rc\n\nd\n\r"},
     {'a', 13, 'b', 13, 'c', 13, 13, 'd', 13, 13}},
    {"CrLfAcrossBursts", {"a\r", "\nb"}, {'a', 13, 'b'}},
    {"Backspaces", {"\x7f\x08"}, {8, 8}},
    {"TerminalsEraseCharacter", {"\x17" "a"}, {8, 'a'}, 0x17},
    {"PrintableEraseCharacterStaysALetter", {"#"}, {'#'}, '#'},
    {"ControlBytesAsThemselves", {"\x1a\x04\t"}, {26, 4, 9}},
    {"LoneEscAtTheEnd", {"\x1b"}, {27}},
    {"LoneEscThenAPause", {"\x1b", "[A"}, {27, '[', 'A'}},
    {"AltAndALetterOrADigitRowKey", {"\x1bx\x1bM\x1bq\x1bp\x1b" "a\x1bl\x1bz\x1bm\x1b" "1\x1b=\x1b" "0"},
     pc({45, 50, 16, 25, 30, 38, 44, 50, 120, 131, 129})},
    {"AltAndAPrintableCharacterWithoutACode", {"\x1b;\x1b \x1b~"}, {unnamed, unnamed, unnamed}},
    {"AltAndTheStartOfASequenceWithNothingAfterIt", {"\x1bO", "\x1b[", "\x1bP", "\x1bX", "x\x1b]"},
     joined(pc({24}), joined({unnamed}, joined(pc({25, 45}), {'x', unnamed})))},
    {"EscBeforeEscAControlOrACharacterOutsideAscii", {"\x1b\x1b[A\x1b\r\x1b\xc3\xa1" "\x1b\x7f"},
     {27, up, 27, 13, 27, 'a', 27, 8}},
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

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, KeyDecoding, testing::ValuesIn(key_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace vt
