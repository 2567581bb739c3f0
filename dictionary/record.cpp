#include "dictionary/record.h"

#include <cstring>

namespace vt {

namespace {

// Every expansion fits one block of this size; a block is stored whole,
// whatever the expansion's length, so that decoding a byte needs no loop.
constexpr std::size_t block = 8;

// How each byte of a record line decodes: its expansion, one byte for an
// ordinary character, several for an abbreviation code, none for a NUL (it
// would end the record's text early). The newline and '>' are marked: they
// end a line and the Czech part, and need a closer look.
constexpr unsigned char marked = 0xFF;

struct Decoding {
    char text[256][block];
    unsigned char length[256];
};

constexpr Decoding make_decoding()
{
    Decoding d{};
    for (int byte = 0; byte < 256; ++byte) {
        d.text[byte][0] = static_cast<char>(byte);
        d.length[byte] = 1;
    }
    d.length[0] = 0;
    d.length[static_cast<unsigned char>('\n')] = marked;
    d.length[static_cast<unsigned char>('>')] = marked;
    for (int byte = 0; byte < 256; ++byte) {
        const char* expansion = expansion_of(static_cast<char>(byte));
        if (expansion == nullptr)
            continue;
        d.length[byte] = 0;
        for (const char* p = expansion; *p != '\0'; ++p)
            d.text[byte][d.length[byte]++] = *p;
    }
    return d;
}

constexpr Decoding decoding = make_decoding();

// Room before the newline: the newline and the zero byte take the last two.
constexpr std::size_t text_limit = record_size - 2;

}  // namespace

File* open_dictionary(Files& files, const char* name)
{
    return files.fopen(name, "rt");
}

// The line is decoded straight into its display form. The decoded line's
// first character, the lead, goes to line[0], and the record is the rest of
// line: so the lead is dropped and the Czech part stands in place. The first
// '>' after the first Czech character becomes ": ", and every later byte
// lands one place further on, which keeps the line's length.
bool next_record(File& file, Record& record)
{
    // Room for the lead, the record and a block stored at the last place.
    // The bytes past the record's zero byte are copied along unread.
    char line[record_size + block];
    char* out = line;
    char* limit = line + text_limit;  // one further once separated
    bool separated = false;
    FileReader in(file);
    int byte;
    for (;;) {
        byte = in.getc();
        if (byte == file_eof)
            break;
        auto b = static_cast<unsigned char>(byte);
        unsigned length = decoding.length[b];
        if (length != marked) [[likely]] {
            std::memcpy(out, decoding.text[b], block);
            out += length;
        } else if (byte == '\n') {
            if (out != line)
                break;
            continue;  // an empty line is no record
        } else if (!separated && out >= line + 2) {
            out[0] = ':';
            out[1] = ' ';
            out += 2;
            ++limit;
            separated = true;
        } else {
            *out++ = '>';
        }
        if (out >= limit) [[unlikely]] {
            // A line too long for the record: the rest of it is dropped.
            out = limit;
            do
                byte = in.getc();
            while (byte != '\n' && byte != file_eof);
            break;
        }
    }
    if (byte == file_eof) {
        record[0] = '\0';
        return false;
    }
    out[0] = '\n';
    out[1] = '\0';
    std::memcpy(record, line + 1, record_size);
    return true;
}

}  // namespace vt
