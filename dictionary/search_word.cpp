/*
 * Lowers a typed line in place and builds, on first use, the table that folds dictionary bytes to
 * match it.
 */
#include "dictionary/search_word.h"

#include "platform/charset.h"

namespace vt {

int16_t lower_line(char (&word)[line_size])
{
    int16_t length = 0;
    while (length < line_size && word[length] != '\0') {
        char& c = word[length];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        ++length;
    }
    return length;
}

namespace {

SearchBytes make_search_bytes()
{
    SearchBytes bytes{};
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        // Folding comes before lowering, so that a base letter that is a capital gets lowered too.
        if (char base = pc_base_letter(static_cast<unsigned char>(b)); base != 0)
            c = base;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        bytes.of[b] = c;
    }
    return bytes;
}

}  // namespace

const SearchBytes& search_bytes()
{
    static const SearchBytes table = make_search_bytes();
    return table;
}

}  // namespace vt
