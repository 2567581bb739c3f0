#include "console/key_decoder.h"

#include "console/charset.h"
#include "console/console.h"

#include <cstring>

namespace vt {

namespace {

constexpr int swallowed = -3;   // bytes consumed that make no key

// Key sequences after ESC, with modifier parameters taken out: xterm and
// tmux (ESC [ and ESC O forms), rxvt (7~, 8~, 11~-14~) and the Linux
// console (ESC [ [ A..E).
struct KeySequence {
    const char* bytes;
    int scan;
};

constexpr KeySequence key_sequences[] = {
    {"[A", scan::up},      {"OA", scan::up},
    {"[B", scan::down},    {"OB", scan::down},
    {"[C", scan::right},   {"OC", scan::right},
    {"[D", scan::left},    {"OD", scan::left},
    {"[H", scan::home},    {"OH", scan::home},    {"[1~", scan::home},  {"[7~", scan::home},
    {"[F", scan::end},     {"OF", scan::end},     {"[4~", scan::end},   {"[8~", scan::end},
    {"[2~", scan::insert}, {"[3~", scan::del},
    {"[5~", scan::page_up}, {"[6~", scan::page_down},
    {"OP", scan::f1},      {"OQ", scan::f2},      {"OR", scan::f3},     {"OS", scan::f4},
    {"[P", scan::f1},      {"[Q", scan::f2},      {"[R", scan::f3},     {"[S", scan::f4},
    {"[11~", scan::f1},    {"[12~", scan::f2},    {"[13~", scan::f3},   {"[14~", scan::f4},
    {"[15~", scan::f5},    {"[17~", scan::f6},    {"[18~", scan::f7},   {"[19~", scan::f8},
    {"[20~", scan::f9},    {"[21~", scan::f10},
    {"[[A", scan::f1},     {"[[B", scan::f2},     {"[[C", scan::f3},    {"[[D", scan::f4},
    {"[[E", scan::f5},
};

int sequence_key(const char* bytes)
{
    for (const KeySequence& sequence : key_sequences)
        if (std::strcmp(sequence.bytes, bytes) == 0)
            return extended_key(sequence.scan);
    return swallowed;
}

bool is_final_byte(int c) { return c >= 0x40 && c <= 0x7E; }
bool is_middle_byte(int c) { return c >= 0x20 && c <= 0x3F; }   // parameters, intermediates

// Whether c may stand at index (1-3) of a sequence started by lead; the
// second byte's narrower ranges keep out overlong forms, surrogates and
// code points past U+10FFFF.
bool continues(int lead, std::size_t index, int c)
{
    int low = 0x80, high = 0xBF;
    if (index == 1) {
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    return c >= low && c <= high;
}

}  // namespace

int KeyDecoder::next_key(ByteSource& source)
{
    for (;;) {
        int key = decode_one(source);
        if (key != swallowed)
            return key;
    }
}

int KeyDecoder::decode_one(ByteSource& source)
{
    int c = take(source, ByteSource::Wait::until_byte);
    bool second_of_pair = after_cr_ && c == '\n';
    after_cr_ = c == '\r';
    if (c == byte_end)
        return key_eof;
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
        return utf8_char(source, c);
    return c;
}

// Esc alone, or the start of a key sequence when the next byte follows at
// once. Any other byte after it is a key of its own (Esc typed quickly
// before a letter, or Alt with a letter).
int KeyDecoder::after_escape(ByteSource& source)
{
    int c = take(source, ByteSource::Wait::briefly);
    if (c == '[' || c == 'O')
        return control_sequence(source, static_cast<char>(c));
    if (c >= 0) {
        unsigned char byte = static_cast<unsigned char>(c);
        put_back(&byte, 1);
    }
    return key::escape;
}

// Reads up to the final byte and looks the sequence up, keeping only the
// first parameter and only before "~": the rest are modifiers (ESC [ 1 ; 5 C
// is Ctrl-Right, taken as Right). A sequence not in the table, or broken off,
// is dropped whole.
int KeyDecoder::control_sequence(ByteSource& source, char introducer)
{
    char bytes[8] = {introducer};
    std::size_t length = 1;
    std::size_t prefix = 1;       // bytes kept before a letter final
    bool first_parameter = true;
    bool too_long = false;
    for (;;) {
        int c = take(source, ByteSource::Wait::briefly);
        if (c < 0)
            return swallowed;
        if (c == '[' && introducer == '[' && length == 1) {
            bytes[length++] = '[';   // the Linux console's F1-F5
            prefix = 2;
            continue;
        }
        if (is_final_byte(c)) {
            if (c != '~')
                length = prefix;
            if (too_long)
                return swallowed;
            bytes[length++] = static_cast<char>(c);
            bytes[length] = '\0';
            return sequence_key(bytes);
        }
        if (!is_middle_byte(c)) {
            // A control or a high byte ends the sequence unfinished; it is
            // typed input in its own right (often the next ESC).
            unsigned char byte = static_cast<unsigned char>(c);
            put_back(&byte, 1);
            return swallowed;
        }
        if (c == ';')
            first_parameter = false;
        else if (first_parameter && length + 2 < sizeof bytes)
            bytes[length++] = static_cast<char>(c);
        else if (first_parameter)
            too_long = true;
    }
}

// A typed UTF-8 character becomes its byte of the PC character set (accented
// Latin letters their base letter). A byte that starts no valid sequence is
// taken as a byte of the PC set itself, as a terminal in that set sends it;
// the bytes after a broken sequence's lead are read again on their own.
int KeyDecoder::utf8_char(ByteSource& source, int lead)
{
    auto length = static_cast<std::size_t>(utf8_length(static_cast<unsigned char>(lead)));
    if (length == 0)
        return lead;
    unsigned char tail[3];
    char32_t code_point = static_cast<char32_t>(lead & (0x7F >> length));
    for (std::size_t i = 1; i < length; ++i) {
        int c = take(source, ByteSource::Wait::briefly);
        if (c >= 0)
            tail[i - 1] = static_cast<unsigned char>(c);
        if (c < 0 || !continues(lead, i, c)) {
            put_back(tail, c < 0 ? i - 1 : i);
            return lead;
        }
        code_point = code_point << 6 | static_cast<char32_t>(c & 0x3F);
    }
    int key = keyboard_char(code_point);
    return key < 0 ? refused : key;
}

int KeyDecoder::take(ByteSource& source, ByteSource::Wait wait)
{
    if (held_count_ > 0)
        return held_[--held_count_];
    return source.read_byte(wait);
}

void KeyDecoder::put_back(const unsigned char* bytes, std::size_t count)
{
    // Never more than one broken UTF-8 sequence is held, so the room suffices.
    for (std::size_t i = count; i > 0 && held_count_ < sizeof held_; --i)
        held_[held_count_++] = bytes[i - 1];
}

}  // namespace vt
