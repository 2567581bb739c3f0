#include "console/key_decoder.h"

#include "platform/charset.h"
#include "console/keys.h"
#include "platform/locale_charset.h"

#include <charconv>
#include <cstring>

namespace vt {

namespace {

using Event = KeyRead::Event;
constexpr KeyRead swallowed{Event::swallowed};
constexpr ByteSource::Wait until_byte = ByteSource::Wait::until_byte;
constexpr ByteSource::Wait briefly = ByteSource::Wait::briefly;

// The modifier bits of xterm's parameter, which is one more than their sum.
constexpr int shift = 1, alt = 2, ctrl = 4, meta = 8;

// What a PC gives for a key alone and with Shift, Ctrl or Alt held. With
// more than one held, Alt comes before Ctrl and Ctrl before Shift, as there.
struct PcKey {
    int plain, with_shift, with_ctrl, with_alt;
};

constexpr PcKey function_key(int n)   // F1-F10
{
    return {extended_key(scan::f1 + n - 1), extended_key(scan::shift_f1 + n - 1),
            extended_key(scan::ctrl_f1 + n - 1), extended_key(scan::alt_f1 + n - 1)};
}

// Shift changes no cursor key's code on the PC.
constexpr PcKey cursor_key(int plain, int with_ctrl, int with_alt)
{
    return {extended_key(plain), extended_key(plain), extended_key(with_ctrl), extended_key(with_alt)};
}

constexpr PcKey f1 = function_key(1), f2 = function_key(2), f3 = function_key(3),
                f4 = function_key(4), f5 = function_key(5), f6 = function_key(6),
                f7 = function_key(7), f8 = function_key(8), f9 = function_key(9),
                f10 = function_key(10);
constexpr PcKey f11 = {extended_key(scan::f11), extended_key(scan::shift_f11), extended_key(scan::ctrl_f11),
                       extended_key(scan::alt_f11)};
constexpr PcKey f12 = {extended_key(scan::f12), extended_key(scan::shift_f12), extended_key(scan::ctrl_f12),
                       extended_key(scan::alt_f12)};
constexpr PcKey up = cursor_key(scan::up, scan::ctrl_up, scan::alt_up),
                down = cursor_key(scan::down, scan::ctrl_down, scan::alt_down),
                left = cursor_key(scan::left, scan::ctrl_left, scan::alt_left),
                right = cursor_key(scan::right, scan::ctrl_right, scan::alt_right),
                home = cursor_key(scan::home, scan::ctrl_home, scan::alt_home),
                end = cursor_key(scan::end, scan::ctrl_end, scan::alt_end),
                page_up = cursor_key(scan::page_up, scan::ctrl_page_up, scan::alt_page_up),
                page_down = cursor_key(scan::page_down, scan::ctrl_page_down, scan::alt_page_down),
                insert = cursor_key(scan::insert, scan::ctrl_insert, scan::alt_insert),
                del = cursor_key(scan::del, scan::ctrl_del, scan::alt_del);
constexpr PcKey tab = {'\t', extended_key(scan::shift_tab), extended_key(scan::ctrl_tab),
                       extended_key(scan::alt_tab)};

// Key sequences after ESC, with the modifier parameter taken out: xterm and
// tmux (ESC [ and ESC O forms), rxvt and the Linux console (7~, 8~, 11~-14~,
// 25~-34~ for Shift-F3 to Shift-F10) and the Linux console's ESC [ [ A..E.
struct KeySequence {
    const char* bytes;
    PcKey key;
    int implied = 0;   // modifiers that the sequence itself stands for
};

constexpr KeySequence key_sequences[] = {
    {"[A", up},      {"OA", up},      {"[B", down},    {"OB", down},
    {"[C", right},   {"OC", right},   {"[D", left},    {"OD", left},
    {"[H", home},    {"OH", home},    {"[1~", home},   {"[7~", home},
    {"[F", end},     {"OF", end},     {"[4~", end},    {"[8~", end},
    {"[2~", insert}, {"[3~", del},    {"[5~", page_up}, {"[6~", page_down},
    {"OP", f1},      {"OQ", f2},      {"OR", f3},      {"OS", f4},
    {"[P", f1},      {"[Q", f2},      {"[R", f3},      {"[S", f4},
    {"[11~", f1},    {"[12~", f2},    {"[13~", f3},    {"[14~", f4},
    {"[15~", f5},    {"[17~", f6},    {"[18~", f7},    {"[19~", f8},
    {"[20~", f9},    {"[21~", f10},   {"[23~", f11},   {"[24~", f12},
    {"[25~", f3, shift}, {"[26~", f4, shift}, {"[28~", f5, shift}, {"[29~", f6, shift},
    {"[31~", f7, shift}, {"[32~", f8, shift}, {"[33~", f9, shift}, {"[34~", f10, shift},
    {"[[A", f1},     {"[[B", f2},     {"[[C", f3},     {"[[D", f4},     {"[[E", f5},
    {"[Z", tab, shift},
};

int pc_code(const PcKey& key, int modifiers)
{
    if (modifiers & (alt | meta))
        return key.with_alt;
    if (modifiers & ctrl)
        return key.with_ctrl;
    if (modifiers & shift)
        return key.with_shift;
    return key.plain;
}

int sequence_key(const char* bytes, int modifiers)
{
    for (const KeySequence& sequence : key_sequences)
        if (std::strcmp(sequence.bytes, bytes) == 0)
            return pc_code(sequence.key, modifiers | sequence.implied);
    return extended_key(scan::unnamed);
}

bool is_final_byte(int c) { return c >= 0x40 && c <= 0x7E; }
bool is_middle_byte(int c) { return c >= 0x20 && c <= 0x3F; }   // parameters, intermediates

// The parameters of a control sequence as far as keys use them: at most
// two numbers, the key's and the modifiers'.
struct Parameters {
    static constexpr int none = -1;    // left out: its default
    int values[2] = {none, none};
    int count = 0;
    bool odd = false;     // more numbers, bigger ones or sub-parameters: a key unnamed
    bool reply = false;   // a private marker or an intermediate byte: no key's

    void take(int c)
    {
        if (c >= '0' && c <= '9') {
            if (count == 0)
                count = 1;
            if (count > 2)
                return;
            int& value = values[count - 1];
            value = (value == none ? 0 : value * 10) + (c - '0');
            if (value > 9999) {
                odd = true;
                value = 9999;
            }
        } else if (c == ';') {
            count = count == 0 ? 2 : count + 1;
            odd = odd || count > 2;
        } else if (c == ':') {
            odd = true;
        } else {
            reply = true;
        }
    }

    // xterm's modifier parameter, or an old form's lone one before a letter.
    int modifiers(bool tilde) const
    {
        int value = count == 2 ? values[1] : (!tilde && count == 1 ? values[0] : none);
        return value > 1 ? (value - 1) & (shift | alt | ctrl | meta) : 0;
    }
};

}  // namespace

KeyRead KeyDecoder::next_key(ByteSource& source)
{
    for (;;) {
        KeyRead key = decode_one(source);
        if (key != swallowed)
            return key;
    }
}

KeyRead KeyDecoder::decode_one(ByteSource& source)
{
    KeyRead read = take(source, until_byte);
    const int c = read.is_code() ? read.code() : -1;
    bool second_of_pair = after_cr_ && c == '\n';
    after_cr_ = c == '\r';
    if (!read.is_code())
        return Event::end_of_input;
    if (second_of_pair)
        return swallowed;
    if (c == '\r' || c == '\n')
        return key::enter;
    if (c == 0x1B)
        return after_escape(source);
    // Only a control byte may be the erase character: a printable one would
    // make its letter untypable.
    if (c == 0x7F || c == 0x08 || (c == erase_ && erase_ > 0 && erase_ < 0x20))
        return key::backspace;
    if (c >= 0x80)
        return charset_ ? locale_char(source, c) : utf8_char(source, c);
    return c;
}

// Esc alone, or the start of a key sequence when more follows at once. Any
// other printable character that comes at once after it is Alt and that
// character, as a terminal sends it: so also the first byte of a start with
// nothing after it in the wait. The program asks the terminal for no reply,
// so nothing after Esc is taken for one. Esc before a control byte or a
// character outside ASCII is the Esc key, and the byte is read again as a
// key of its own.
KeyRead KeyDecoder::after_escape(ByteSource& source)
{
    KeyRead next = take(source, briefly);
    if (!next.is_code())
        return key::escape;
    const int c = next.code();
    if (c < 0x20 || c > 0x7E) {
        put_back(c);
        return key::escape;
    }
    if (c == '[' || c == 'O') {
        KeyRead after = take(source, briefly);
        if (after.is_code()) {
            put_back(after.code());
            return control_sequence(source, static_cast<char>(c), Introduced::by_escape);
        }
    }
    return extended_key(alt_scan(static_cast<char>(c)));
}

// Reads up to the final byte and looks the sequence up by its key's
// parameter (before "~") and its final byte; xterm's modifier parameter
// picks the PC code for the form with Shift, Ctrl or Alt (ESC [ 1 ; 5 C is
// Ctrl-Right). A complete sequence not in the table is an unnamed key. One
// that is no key's (broken off, too long, or in a reply's form) is Alt and
// the introducer after Esc, every byte after it read again as typed; after
// a C1 introducer, which no key types, it is dropped whole.
KeyRead KeyDecoder::control_sequence(ByteSource& source, char introducer, Introduced introduced)
{
    char bytes[12] = {introducer};
    std::size_t length = 1;
    unsigned char raw[longest_sequence];   // the bytes read after the introducer
    std::size_t raw_count = 0;
    Parameters parameters;
    auto no_key = [&]() -> KeyRead {
        if (introduced == Introduced::c1)
            return swallowed;
        put_back(raw, raw_count);
        return extended_key(alt_scan(introducer));
    };
    for (;;) {
        if (introduced == Introduced::by_escape && raw_count == sizeof raw)
            return no_key();
        KeyRead read = take(source, briefly);
        if (!read.is_code())
            return no_key();
        const int c = read.code();
        if (raw_count < sizeof raw)
            raw[raw_count++] = static_cast<unsigned char>(c);
        if (c == '[' && introducer == '[' && length == 1 && parameters.count == 0 &&
            !parameters.reply) {
            bytes[length++] = '[';   // the Linux console's F1-F5
            continue;
        }
        if (is_final_byte(c)) {
            if (parameters.reply)
                return no_key();
            if (parameters.odd)
                return extended_key(scan::unnamed);
            bool tilde = c == '~';
            if (tilde && parameters.values[0] != Parameters::none)
                length = static_cast<std::size_t>(
                    std::to_chars(bytes + length, bytes + sizeof bytes - 2, parameters.values[0]).ptr -
                    bytes);
            bytes[length++] = static_cast<char>(c);
            bytes[length] = '\0';
            return sequence_key(bytes, parameters.modifiers(tilde));
        }
        if (!is_middle_byte(c)) {
            // A control or a high byte ends the sequence unfinished; it is
            // typed input in its own right (often the next ESC).
            if (introduced == Introduced::c1) {
                put_back(c);
                return swallowed;
            }
            return no_key();
        }
        parameters.take(c);
    }
}

// A typed UTF-8 character becomes its byte of the PC character set (accented
// Latin letters their base letter). A byte that starts no valid sequence is
// taken as a byte of the PC set itself, as a terminal in that set sends it;
// the bytes after a broken sequence's lead are read again on their own.
KeyRead KeyDecoder::utf8_char(ByteSource& source, int lead)
{
    std::size_t length = utf8_length(static_cast<unsigned char>(lead));
    if (length == 0)
        return lead;
    unsigned char tail[3];
    char32_t code_point = static_cast<char32_t>(lead & (0x7F >> length));
    for (std::size_t i = 1; i < length; ++i) {
        KeyRead read = take(source, briefly);
        if (read.is_code())
            tail[i - 1] = static_cast<unsigned char>(read.code());
        if (!read.is_code() || !utf8_continues(static_cast<unsigned char>(lead), i, tail[i - 1])) {
            put_back(tail, read.is_code() ? i : i - 1);
            return lead;
        }
        code_point = code_point << 6 | static_cast<char32_t>(read.code() & 0x3F);
    }
    return character(source, code_point);
}

// The same for a character of the locale's character set, through iconv: as
// many bytes as make one character, at most four.
KeyRead KeyDecoder::locale_char(ByteSource& source, int lead)
{
    unsigned char bytes[4] = {static_cast<unsigned char>(lead)};
    std::size_t count = 1;
    for (;;) {
        char32_t code_point = 0;
        LocaleCharset::Decoded decoded = charset_->decode(bytes, count, code_point);
        if (decoded == LocaleCharset::Decoded::character)
            return character(source, code_point);
        KeyRead read = decoded == LocaleCharset::Decoded::incomplete && count < sizeof bytes
                           ? take(source, briefly)
                           : KeyRead(Event::nothing_yet);
        if (!read.is_code()) {
            put_back(bytes + 1, count - 1);
            return lead;
        }
        bytes[count++] = static_cast<unsigned char>(read.code());
    }
}

// A typed character; the C1 controls that start a key sequence (as a
// terminal sends them in 8-bit form) start one here too.
KeyRead KeyDecoder::character(ByteSource& source, char32_t code_point)
{
    switch (code_point) {
    case 0x9B:   // CSI
        return control_sequence(source, '[', Introduced::c1);
    case 0x8F:   // SS3
        return control_sequence(source, 'O', Introduced::c1);
    default: {
        int key = keyboard_char(code_point);
        if (key < 0)
            return Event::refused;
        return key;
    }
    }
}

KeyRead KeyDecoder::take(ByteSource& source, ByteSource::Wait wait)
{
    if (held_count_ > 0)
        return held_[--held_count_];
    return source.read_byte(wait);
}

void KeyDecoder::put_back(const unsigned char* bytes, std::size_t count)
{
    // Never more than a sequence's bytes and the ESC after them are held,
    // so the room suffices.
    for (std::size_t i = count; i > 0 && held_count_ < sizeof held_; --i)
        held_[held_count_++] = bytes[i - 1];
}

void KeyDecoder::put_back(int byte)
{
    const unsigned char one = static_cast<unsigned char>(byte);
    put_back(&one, 1);
}

}  // namespace vt
