// The key decoder and the line editor on any bytes a terminal might send,
// read the way the dialogue reads them: a key for the introduction, one for
// the instructions question, then lines, each followed by its key wait (two
// page keys after "h", none after an empty line), until the input ends.
//
// Input: the terminal's erase character in the low seven bits of the first
// byte, whose high bit types in a locale's multi-byte character set
// (GB18030) instead of UTF-8; then the bytes typed. The pair 0xFF 0x00
// stands for a pause in the typing, the one thing apart from the bytes that
// changes how they decode (a lone Esc against a sequence).
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/discard_console.h"

#include "console/console.h"
#include "console/key_decoder.h"
#include "platform/locale_charset.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

using namespace vt;
using vt::fuzz::require;

namespace {

class Keyboard final : public test::DiscardConsole, private ByteSource {
public:
    Keyboard(int erase, const LocaleCharset* charset, const uint8_t* bytes, std::size_t size)
        : decoder_(erase, charset), bytes_(bytes), size_(size) {}

    const std::string& echoed() const { return echoed_; }

protected:
    void write(const char* bytes, std::size_t count) override { echoed_.append(bytes, count); }

    KeyRead read_key() override
    {
        KeyRead key = decoder_.next_key(*this);
        require(key.is(KeyRead::Event::end_of_input) || key.is(KeyRead::Event::refused) ||
                    (key.is_code() && ((key.code() >= 0 && key.code() <= 0xFF) || is_extended(key.code()))),
                "a key is a byte, an extended key, refused or the end");
        return key;
    }

private:
    KeyRead read_byte(Wait wait) override
    {
        for (;;) {
            if (pos_ >= size_)
                return KeyRead::Event::end_of_input;
            bool pause = bytes_[pos_] == 0xFF && pos_ + 1 < size_ && bytes_[pos_ + 1] == 0x00;
            if (!pause)
                return bytes_[pos_++];
            pos_ += 2;
            if (wait == Wait::briefly)
                return KeyRead::Event::nothing_yet;
        }
    }

    KeyDecoder decoder_;
    const uint8_t* bytes_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::string echoed_;
};

// The row the line editor drew, from the echo of one line: characters at
// the cursor, BS a step back; the line ends at the cursor.
std::string row_from_echo(std::string_view echo)
{
    std::string row;
    std::size_t cursor = 0;
    for (char c : echo) {
        if (c == '\a')
            continue;
        if (c == '\b') {
            require(cursor > 0, "the line editor never steps left of the line's start");
            --cursor;
            continue;
        }
        if (cursor < row.size())
            row[cursor] = c;
        else
            row.push_back(c);
        ++cursor;
    }
    require(row.find_first_not_of(' ', cursor) == std::string::npos,
            "nothing stays on the row right of the cursor");
    return row.substr(0, cursor);
}

void check_key(int code)
{
    require(code >= key_eof && code <= 0xFF, "a key read gives one code, 0-255, or the end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const LocaleCharset gb18030("GB18030");
    require(gb18030.usable(), "iconv knows GB18030");
    Keyboard con(data[0] & 0x7F, (data[0] & 0x80) ? &gb18030 : nullptr, data + 1, size - 1);
    // Exactly the 90 bytes of the search word, so that a step past them is caught.
    auto word = std::make_unique<char[]>(line_size);
    char before[line_size];

    check_key(con.getch());
    check_key(con.getch());
    for (;;) {
        con.fflush_stdin();
        std::memcpy(before, word.get(), line_size);
        std::size_t echo_start = con.echoed().size();
        bool got = con.gets(*reinterpret_cast<char(*)[line_size]>(word.get()));
        if (!got) {
            require(std::memcmp(before, word.get(), line_size) == 0,
                    "at the end of input the line stays as it was");
            break;
        }
        const void* zero = std::memchr(word.get(), '\0', line_size);
        require(zero != nullptr, "the line ends with its zero byte inside its 90 bytes");
        std::string line(word.get());
        require(line.size() <= static_cast<std::size_t>(line_max), "a line holds at most 89 characters");
        for (char c : line) {
            auto byte = static_cast<unsigned char>(c);
            require(byte >= 0x20 && byte != 0x7F, "no control byte is taken into the line");
        }
        require(row_from_echo(std::string_view(con.echoed()).substr(echo_start)) == line,
                "the row shows the line as it is given back");

        if (line.empty())
            continue;
        if (line == "h" || line == "H") {
            check_key(con.getch());
            check_key(con.getch());
        } else {
            check_key(con.getche());
        }
    }
    require(!fuzz::drives_terminal(con.echoed()), "no typed byte acts on the terminal when echoed");
    return 0;
}
