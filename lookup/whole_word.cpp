#include "lookup/whole_word.h"

#include "platform/charset.h"

namespace vt::lookup {

namespace {

constexpr std::string_view sense_separator = "; ";

// A letter of the PC character set: ASCII or accented Latin.
bool is_letter(char c)
{
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'))
        return true;
    return b >= 0x80 && fold_diacritic(cp437_glyphs[b]) != 0;
}

bool starts_sense(std::string_view english, std::size_t at)
{
    return at == 0 || english.substr(0, at).ends_with(sense_separator);
}

bool ends_sense(std::string_view english, std::size_t end)
{
    return end == english.size() || english.substr(end).starts_with(sense_separator);
}

int sense_at(std::string_view english, std::size_t at)
{
    int sense = 1;
    for (std::size_t p = english.find(sense_separator); p != std::string_view::npos && p < at;
         p = english.find(sense_separator, p + 1))
        ++sense;
    return sense;
}

}  // namespace

std::optional<WordPlace> whole_word_place(std::string_view english, std::string_view text)
{
    std::optional<WordPlace> best;
    for (std::size_t at = english.find(text); at != std::string_view::npos; at = english.find(text, at + 1)) {
        std::size_t end = at + text.size();
        if ((at > 0 && is_letter(english[at - 1])) || (end < english.size() && is_letter(english[end])))
            continue;
        bool starts = starts_sense(english, at);
        bool ends = ends_sense(english, end);
        WordFit fit = starts && ends ? WordFit::whole_sense
                      : starts || ends ? WordFit::sense_edge
                                       : WordFit::inside_sense;
        WordPlace place{fit, sense_at(english, at)};
        if (!best || place < *best)
            best = place;
    }
    return best;
}

}  // namespace vt::lookup
