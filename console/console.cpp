#include "console/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vt {

namespace {

constexpr std::size_t format_buffer_size = 1024;

// Whether format holds only the conversions %s, %d and %c, which
// format_plain handles.
bool plain_format(const char* format)
{
    for (const char* p = std::strchr(format, '%'); p != nullptr; p = std::strchr(p + 2, '%'))
        if (p[1] != 's' && p[1] != 'd' && p[1] != 'c')
            return false;
    return true;
}

// Formats %s, %d and %c into out, cut to fit; returns the length. A hit
// line is one " %s", and the C library's general formatting would cost as
// much per hit as decoding the record.
std::size_t format_plain(char* out, std::size_t room, const char* format, va_list args)
{
    std::size_t length = 0;
    auto put = [&](const char* text, std::size_t count) {
        count = std::min(count, room - length);
        std::memcpy(out + length, text, count);
        length += count;
    };
    for (const char* p = format; *p != '\0';) {
        const char* percent = std::strchr(p, '%');
        if (percent == nullptr) {
            put(p, std::strlen(p));
            break;
        }
        put(p, static_cast<std::size_t>(percent - p));
        if (percent[1] == 's') {
            const char* text = va_arg(args, const char*);
            put(text, std::strlen(text));
        } else if (percent[1] == 'c') {
            char c = static_cast<char>(va_arg(args, int));
            put(&c, 1);
        } else {
            char digits[12];
            int n = std::snprintf(digits, sizeof digits, "%d", va_arg(args, int));
            put(digits, static_cast<std::size_t>(n));
        }
        p = percent + 2;
    }
    return length;
}

}  // namespace

void Console::printf(const char* format, ...)
{
    // Every text the program formats is a screen piece or one record line;
    // the buffer holds any of them with room to spare.
    char buffer[format_buffer_size];
    va_list args;
    va_start(args, format);
    std::size_t count;
    if (plain_format(format)) {
        count = format_plain(buffer, sizeof buffer - 1, format, args);
    } else {
        int length = std::vsnprintf(buffer, sizeof buffer, format, args);
        count = length > 0 ? std::min(static_cast<std::size_t>(length), sizeof buffer - 1) : 0;
    }
    va_end(args);
    // The length, not strlen: "%c" with a zero byte writes one byte.
    if (count > 0)
        write(buffer, count);
}

KeyRead Console::next_read()
{
    if (ended_)
        return KeyRead::Event::end_of_input;
    KeyRead read = read_key();
    if (read.is(KeyRead::Event::end_of_input))
        ended_ = true;
    return read;
}

// At a key wait every key counts: a character the PC has no byte for is
// the unnamed key.
int Console::next_key()
{
    KeyRead read = next_read();
    if (read.is_code())
        return read.code();
    return read.is(KeyRead::Event::refused) ? extended_key(scan::unnamed) : key_eof;
}

int Console::next_code()
{
    if (pending_scan_ >= 0) {
        int code = pending_scan_;
        pending_scan_ = -1;
        return code;
    }
    int key = next_key();
    if (is_extended(key)) {
        pending_scan_ = key - extended_base;
        return 0;
    }
    return key;
}

int Console::getch()
{
    return next_code();
}

int Console::getche()
{
    int code = next_code();
    // A function key has no character to echo; neither has end of input.
    if (code > 0) {
        char byte = static_cast<char>(code);
        echo(&byte, 1);
    }
    return code;
}

void Console::fflush_stdin()
{
    pending_scan_ = -1;
}

// The line editor reads whole keys, past the two-code split, and echoes
// through this console.
class Console::EditorTerminal final : public LineEditor::Terminal {
public:
    explicit EditorTerminal(Console& con) : con_(con) {}
    // A character the PC has no byte for rings the bell and adds nothing.
    int read_key() override
    {
        for (;;) {
            KeyRead read = con_.next_read();
            if (read.is_code())
                return read.code();
            if (!read.is(KeyRead::Event::refused))
                return key_eof;
            con_.ring_bell();
        }
    }
    void echo(const char* bytes, std::size_t count) override { con_.echo(bytes, count); }
    void ring_bell() override { con_.ring_bell(); }

private:
    Console& con_;
};

bool Console::gets(char (&line)[line_size])
{
    pending_scan_ = -1;
    EditorTerminal terminal(*this);
    return editor_.edit(terminal, line);
}

}  // namespace vt
