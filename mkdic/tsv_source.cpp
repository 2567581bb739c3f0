/*
 * Turns a stream of lines into entries, one line at a time. Each line is decoded before it is cut,
 * so cuts fall between characters. The English part is read twice, for its senses and for its
 * bracket notes. A faulty line throws, and the entries read before it are not returned.
 */
#include "mkdic/tsv_source.h"

#include "mkdic/headword.h"
#include "mkdic/spelled_notes.h"
#include "mkdic/utf8.h"

namespace vt::mkdic {

std::vector<std::string> english_senses(std::u32string_view english, TextCounts& counts)
{
    std::vector<std::string> senses;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = english.find(U';', start);
        // For the last sense end is npos, and substr stops at the end of the text.
        std::string sense = english_part(english.substr(start, end - start), counts);
        if (!sense.empty())
            senses.push_back(std::move(sense));
        if (end == std::u32string_view::npos)
            return senses;
        start = end + 1;
    }
}

std::vector<Entry> read_source_list(std::istream& in, TextCounts& counts)
{
    std::vector<Entry> entries;
    std::string raw;
    // Blank lines count too, so a SourceError names the line as the file has it.
    for (long number = 1; std::getline(in, raw); ++number) {
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        if (number == 1 && raw.starts_with("\xEF\xBB\xBF"))
            raw.erase(0, 3);
        auto text = decode_utf8(raw);
        if (!text)
            throw SourceError(number, "not valid UTF-8");
        if (text->find_first_not_of(U" \t") == std::u32string::npos)
            continue;
        // Only the first TAB divides; later ones stay in the English part.
        std::size_t tab = text->find(U'\t');
        if (tab == std::u32string::npos)
            throw SourceError(number, "no TAB between the Czech and the English part");
        std::u32string_view line = *text;
        std::u32string_view czech = line.substr(0, tab);
        std::u32string_view english = line.substr(tab + 1);
        // The 1 counts this line as one giving; joining entries adds these up.
        Entry entry{czech_part(czech, counts), english_senses(english, counts), headword_text(czech), 1,
                    bracket_notes(spelled_english_part(english))};
        if (entry.czech.empty())
            throw SourceError(number, "empty Czech part");
        if (entry.senses.empty())
            throw SourceError(number, "empty English part");
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace vt::mkdic
