// The dictionary file and its records: one line a record, with twelve
// one-character abbreviation codes, turned into the display form
// "czech: english\n" in one 90-byte buffer that serves the whole run.
#pragma once

#include "platform/line_limits.h"
#include "platform/file.h"

#include <cstddef>
#include <string_view>

namespace vt {

// A record takes the buffer a typed line has (line_limits.h), so that a search
// word can be as long as a record's whole display form, newline included.
inline constexpr std::size_t record_size = static_cast<std::size_t>(line_size);
inline constexpr const char* dictionary_name = "$vtrove.dic";

using Record = char[record_size];

// An abbreviation code and the text it stands for.
struct Abbreviation {
    char code;
    const char* expansion;
};
inline constexpr Abbreviation abbreviations[] = {
    {';', "; "}, {'=', "see "}, {'#', " the "}, {'\\', "the"}, {'/', "t s"}, {'@', " se"},
    {'+', "<do"}, {'%', "<ho"}, {'!', "at"},    {'_', "st"},   {'"', "it"},  {',', "en"},
};

namespace detail {
struct Expansions {
    const char* of[256];
};
constexpr Expansions make_expansions()
{
    Expansions e{};
    for (const Abbreviation& a : abbreviations)
        e.of[static_cast<unsigned char>(a.code)] = a.expansion;
    return e;
}
inline constexpr Expansions expansions = make_expansions();
}  // namespace detail

// The text the code stands for; null for a byte that stands for itself.
constexpr const char* expansion_of(char code)
{
    return detail::expansions.of[static_cast<unsigned char>(code)];
}

// How each byte of a record line decodes, in a block of fixed size that is
// copied whole, whatever the expansion's length, so that decoding a byte
// needs no loop: an abbreviation code its expansion, a NUL nothing (it
// would end the record's text early), any other byte itself. The '>' that
// ends the Czech part is told apart by the decoders.
struct ByteExpansions {
    static constexpr std::size_t block = 8;
    char text[256][block];
    unsigned char length[256];
};

constexpr ByteExpansions make_byte_expansions()
{
    ByteExpansions e{};
    for (int byte = 1; byte < 256; ++byte) {
        e.text[byte][0] = static_cast<char>(byte);
        e.length[byte] = 1;
        if (const char* expansion = expansion_of(static_cast<char>(byte))) {
            e.length[byte] = 0;
            for (const char* p = expansion; *p != '\0'; ++p)
                e.text[byte][e.length[byte]++] = *p;
        }
    }
    return e;
}

inline constexpr ByteExpansions byte_expansions = make_byte_expansions();

// Opens the dictionary file `name` as text; null on failure, with errno
// saying why.
File* open_dictionary(Files& files, const char* name);

// Reads the next record line, expands its codes and leaves its display form
// and a zero byte in record. False when no complete line is left. A line
// that decodes to more than 89 bytes is cut to fit, still ending in its
// newline; an empty line and a NUL byte are passed over.
bool next_record(File& file, Record& record);

// A display form split at its first colon, its newline left out: the Czech
// part before the colon, the English part after it and the blank that
// follows. A form without a colon is all Czech part.
struct DisplayParts {
    std::string_view czech;
    std::string_view english;
    bool separated = false;
};
DisplayParts parts_of(std::string_view display_form);

}  // namespace vt
