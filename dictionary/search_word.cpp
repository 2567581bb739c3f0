/*
 * A single pass lowers and measures the line, stopping at a NUL or, without one, at line_size.
 */
#include "dictionary/search_word.h"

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

}  // namespace vt
