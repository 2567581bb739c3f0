#include "dictionary/search.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vt {

CzechResult czech_search(const char* word, const char* record)
{
    // Bytes rank as signed values here: 0x80-0xFF before 0x01-0x7F.
    signed char first = static_cast<signed char>(word[0]);
    if (first != '*' && first != '?' && static_cast<signed char>(record[0]) > first)
        return CzechResult::stop;

    for (std::size_t p = 0; p < record_size; ++p) {
        char w = word[p];
        char r = record[p];
        if (w == '*')
            return CzechResult::match;
        if (w == '\0')
            return r == ':' ? CzechResult::match : CzechResult::no_match;
        if (w == '?') {
            // Any character but a colon, the record's final newline too. Not
            // the zero byte: nothing stands after it, so a '?' there, or the
            // word's end after a '?' on the newline, does not match, and
            // nothing past either text is read.
            if (r == ':' || r == '\0')
                return CzechResult::no_match;
            continue;
        }
        if (r != w)
            return CzechResult::no_match;
    }
    return CzechResult::no_match;
}

bool english_search(const char* text, std::size_t length, const char* record)
{
    if (length == 0)
        return true;
    if (length == 1)
        return std::strchr(record, text[0]) != nullptr;
    // At most places the first two characters already differ, so they are
    // compared at once. The rest is compared up to its first difference,
    // at the latest the record's zero byte, which the text does not hold.
    std::uint16_t start;
    std::memcpy(&start, text, 2);
    for (const char* p = record; *p != '\0'; ++p) {
        std::uint16_t here;
        std::memcpy(&here, p, 2);
        if (here != start)
            continue;
        std::size_t k = 2;
        while (k < length && p[k] == text[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

SearchOutcome search_dictionary(Files& files, const char* name, Record& record, const char* word,
                                int16_t wordlen, HitSink& hits)
{
    SearchOutcome outcome;
    File* file = open_dictionary(files, name);
    if (file == nullptr) {
        outcome.open_error = errno != 0 ? errno : ENOENT;
        return outcome;
    }
    LookupCounts& counts = outcome.counts;
    bool english = word[0] == '\\';
    const char* text = word + 1;
    std::size_t text_length = wordlen > 0 ? static_cast<std::size_t>(wordlen - 1) : 0;
    while (next_record(*file, record)) {
        bool hit;
        if (english) {
            hit = english_search(text, text_length, record);
        } else {
            CzechResult result = czech_search(word, record);
            if (result == CzechResult::stop)
                break;
            hit = result == CzechResult::match;
        }
        if (hit) {
            hits.hit(record);
            ++counts.hits;
        }
        ++counts.totrecs;
    }
    files.fclose(file);
    return outcome;
}

}  // namespace vt
