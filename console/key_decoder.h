// Bytes that a terminal (or a pipe) sends for the keys typed, turned into the
// console's key codes. Knows nothing of file descriptors: bytes come from a
// ByteSource, so a test can feed byte strings.
#pragma once

#include "console/keys.h"

#include <cstddef>

namespace vt {

class ByteSource {
public:
    enum class Wait {
        until_byte,   // block until a byte comes or the input ends
        briefly,      // give up after the pause that tells a lone Esc from a sequence
    };
    // The next byte, 0-255, or the end of input; nothing_yet only from a
    // brief wait. Once the input has ended every later call gives its end.
    virtual KeyRead read_byte(Wait wait) = 0;

protected:
    ~ByteSource() = default;
};

class LocaleCharset;

class KeyDecoder {
public:
    // erase is the terminal's own erase character (0 for none); it is read as
    // Backspace, like 0x7F and 0x08. Typed characters are UTF-8, or in
    // charset when one is given; it must outlive the decoder.
    explicit KeyDecoder(int erase = 0, const LocaleCharset* charset = nullptr)
        : erase_(erase), charset_(charset) {}

    // The next key: 0-255 a character of the PC character set,
    // extended_key(scan) for a function or cursor key (the PC's own code
    // for its form with Shift, Ctrl or Alt, extended_key(scan::unnamed) for
    // any other complete sequence) and for Esc and a printable character
    // that came at once and starts no key sequence (Alt and the character),
    // the event refused, or the end of input. No key typed after Esc is
    // dropped. Bytes read past the key are kept for the next call.
    KeyRead next_key(ByteSource& source);

private:
    // Bytes after a sequence's introducer that may still make a key.
    static constexpr std::size_t longest_sequence = 32;
    enum class Introduced { by_escape, c1 };

    KeyRead decode_one(ByteSource& source);
    KeyRead after_escape(ByteSource& source);
    KeyRead control_sequence(ByteSource& source, char introducer, Introduced introduced);
    KeyRead utf8_char(ByteSource& source, int lead);
    KeyRead locale_char(ByteSource& source, int lead);
    KeyRead character(ByteSource& source, char32_t code_point);
    KeyRead take(ByteSource& source, ByteSource::Wait wait);
    void put_back(const unsigned char* bytes, std::size_t count);
    void put_back(int byte);

    int erase_;
    const LocaleCharset* charset_;       // null for UTF-8
    bool after_cr_ = false;              // a CR LF pair is one Enter
    unsigned char held_[longest_sequence + 8];   // bytes put back, the next one last
    std::size_t held_count_ = 0;
};

}  // namespace vt
