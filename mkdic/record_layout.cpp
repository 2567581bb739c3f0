#include "mkdic/record_layout.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vt::mkdic {

namespace {

const std::size_t marker = std::strlen(continued);

// Nothing that reads as a hanging separator may end a cut.
void drop_hanging_separators(std::string& text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == ';' || text.back() == '('))
        text.pop_back();
}

}  // namespace

std::string cut_at_word(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t blank = text.rfind(' ', limit);
    std::string cut = text.substr(0, blank == std::string::npos || blank == 0 ? limit : blank);
    drop_hanging_separators(cut);
    // A cut that would leave nothing goes inside the word instead, and then
    // keeps a '(' that ends it rather than nothing: only a blank or a ';'
    // (which reads as "; ") cannot end a Czech part.
    if (cut.empty()) {
        cut = text.substr(0, limit);
        drop_hanging_separators(cut);
    }
    if (cut.empty()) {
        cut = text.substr(0, limit);
        while (!cut.empty() && (cut.back() == ' ' || cut.back() == ';'))
            cut.pop_back();
    }
    return cut;
}

std::vector<std::string> break_at_words(const std::string& text, std::size_t room)
{
    std::vector<std::string> pieces;
    std::string_view rest = text;
    while (true) {
        std::string_view lead = pieces.empty() ? "" : continued;
        if (lead.size() + rest.size() <= room) {
            pieces.push_back(std::string(lead) + std::string(rest));
            return pieces;
        }
        // room for the text of this piece, with "..." on both sides of it
        std::size_t fits = room > lead.size() + marker + 1 ? room - lead.size() - marker : 1;
        // At the last blank that fits, or before the ';' of a "; " there;
        // inside a word only when no blank fits.
        std::size_t at = 0;
        for (std::size_t blank = rest.rfind(' ', fits); at == 0 && blank != std::string_view::npos && blank > 0;
             blank = rest.rfind(' ', blank - 1))
            at = rest[blank - 1] != ';' ? blank : blank - 1;
        if (at == 0)
            at = rest[fits - 1] == ';' && fits > 1 ? fits - 1 : fits;
        pieces.push_back(std::string(lead) + std::string(rest.substr(0, at)) + continued);
        rest.remove_prefix(at);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        if (rest.empty())
            return pieces;
    }
}

std::vector<Line> lay_out(const Entry& entry, LayoutCounts& counts)
{
    std::string czech = cut_at_word(entry.czech, czech_limit);
    if (czech != entry.czech)
        ++counts.cuts;
    // czech + ": " + english
    const std::size_t room = hit_width - czech.size() - 2;

    std::vector<Line> lines;
    std::string english;
    auto start_record = [&](std::string text) {
        if (!english.empty())
            lines.push_back({czech, english, entry.headword, entry.notes, entry.listed});
        english = std::move(text);
    };
    for (const std::string& sense : entry.senses) {
        if (sense.size() > room) {
            ++counts.broken_senses;
            for (std::string& piece : break_at_words(sense, room))
                start_record(std::move(piece));
        } else if (!english.empty() && english.size() + 2 + sense.size() <= room) {
            english += "; " + sense;
        } else {
            start_record(sense);
        }
    }
    lines.push_back({czech, english, entry.headword, entry.notes, entry.listed});
    if (lines.size() > 1)
        ++counts.split_entries;
    return lines;
}

}  // namespace vt::mkdic
