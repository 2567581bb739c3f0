#include "dictionary/record.h"

#include <array>
#include <cstring>

namespace vt {

namespace {

// What each byte of a record line writes into the decoded line.
struct Expansion {
    unsigned char length;
    char text[5];
};

constexpr std::array<Expansion, 256> make_expansions()
{
    std::array<Expansion, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = {1, {static_cast<char>(byte)}};
    table[0] = {0, {}};  // a NUL would end the record's text early
    for (const Abbreviation& a : abbreviations) {
        Expansion& e = table[static_cast<unsigned char>(a.code)];
        e.length = 0;
        for (const char* p = a.expansion; *p != '\0'; ++p)
            e.text[e.length++] = *p;
    }
    return table;
}

constexpr std::array<Expansion, 256> expansions = make_expansions();

// Room before the newline: the newline and the zero byte take the last two.
constexpr std::size_t text_limit = record_size - 2;

// Drops the lead character and turns the first '>' after the first Czech
// character into the separator ": ", keeping the line's length.
void make_display_form(Record& record, std::size_t length)
{
    std::size_t newline = length - 1;
    for (std::size_t i = 2; i < newline; ++i) {
        if (record[i] == '>') {
            std::memmove(record, record + 1, i - 1);
            record[i - 1] = ':';
            record[i] = ' ';
            return;
        }
    }
    std::memmove(record, record + 1, length);  // the zero byte moves too
}

}  // namespace

File* open_dictionary(Console& con, Files& files)
{
    File* file = files.fopen(dictionary_name, "rt");
    if (file == nullptr)
        con.printf("\n Error in opening file\n");
    return file;
}

bool next_record(File& file, Record& record)
{
    std::size_t fill = 0;
    record[0] = '\0';
    for (;;) {
        int byte = file.getc();
        if (byte == file_eof) {
            record[0] = '\0';
            return false;
        }
        if (byte == '\n') {
            if (fill == 0)
                continue;
            record[fill++] = '\n';
            record[fill] = '\0';
            make_display_form(record, fill);
            return true;
        }
        const Expansion& e = expansions[static_cast<unsigned char>(byte)];
        for (unsigned k = 0; k < e.length && fill < text_limit; ++k)
            record[fill++] = e.text[k];
    }
}

}  // namespace vt
