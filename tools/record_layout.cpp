/*
 * Packs an entry's senses into records in order, opening a new one when the next sense does not
 * fit. The Czech part is cut first, since its length sets the room for the English.
 */
#include "tools/record_layout.h"

namespace vt::mkdic {

std::string cut_at_word(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    // Searching from limit itself lets a word that ends exactly there stay whole. Without a blank,
    // or with one only at 0, the text is cut at limit.
    std::size_t blank = text.rfind(' ', limit);
    std::string cut = text.substr(0, blank == std::string::npos || blank == 0 ? limit : blank);
    // Nothing that reads as a hanging separator may end it.
    while (!cut.empty() && (cut.back() == ' ' || cut.back() == ';' || cut.back() == '('))
        cut.pop_back();
    return cut;
}

std::vector<Line> lay_out(const Entry& entry, LayoutCounts& counts)
{
    std::string czech = cut_at_word(entry.czech, czech_limit);
    if (czech != entry.czech)
        ++counts.cuts;
    // czech + ": " + english + "\n"
    const std::size_t room = display_limit - czech.size() - 3;

    std::vector<Line> lines;
    std::string english;
    bool started = false;
    for (const std::string& sense : entry.senses) {
        std::string text = cut_at_word(sense, room);
        if (text != sense)
            ++counts.cuts;
        if (!started) {
            english = text;
            started = true;
        } else if (english.size() + 2 + text.size() <= room) {
            english += "; " + text;
        } else {
            lines.push_back({czech, english});
            english = text;
        }
    }
    // Runs even when there are no senses, so the result holds at least one record.
    lines.push_back({czech, english});
    if (lines.size() > 1)
        ++counts.split_entries;
    return lines;
}

}  // namespace vt::mkdic
