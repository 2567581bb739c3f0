#include "mkdic/spelled_notes.h"

#include "dictionary/pointer.h"
#include "platform/charset.h"

#include <algorithm>
#include <map>
#include <set>

namespace vt::mkdic {

namespace {

// The innermost round brackets of text: where each one's text starts and
// ends.
template <typename Each>
void for_each_bracket(std::string_view text, Each each)
{
    for (std::size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open + 1)) {
        std::size_t close = open + 1;
        while (close < text.size() && text[close] != '(' && text[close] != ')')
            ++close;
        if (close < text.size() && text[close] == ')')
            each(open + 1, close);
    }
}

// Where each byte of folded starts its character in spelled, and spelled's
// size after the last; empty when the two do not stand for each other.
std::vector<std::size_t> character_starts(const SpelledPart& part)
{
    std::vector<std::size_t> starts;
    std::string_view rest = part.spelled;
    for (char byte : part.folded) {
        starts.push_back(part.spelled.size() - rest.size());
        char32_t c;
        if (!utf8_decode(rest, c) || keyboard_char(c) != static_cast<unsigned char>(byte))
            return {};
    }
    if (!rest.empty())
        return {};
    starts.push_back(part.spelled.size());
    return starts;
}

}  // namespace

std::vector<SpelledNote> bracket_notes(const SpelledPart& part)
{
    std::vector<SpelledNote> notes;
    if (part.folded == part.spelled)
        return notes;
    std::vector<std::size_t> starts = character_starts(part);
    if (starts.empty())
        return notes;
    std::vector<Pointer> pointers = pointers_in(part.folded);
    for_each_bracket(part.folded, [&](std::size_t from, std::size_t to) {
        bool pointer = std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.open + 1 == from; });
        SpelledNote note{part.folded.substr(from, to - from),
                         part.spelled.substr(starts[from], starts[to] - starts[from])};
        if (!pointer && note.folded != note.spelled)
            add_notes(notes, {note});
    });
    return notes;
}

std::vector<SpelledNote> whole_note(const SpelledPart& part)
{
    if (part.folded.empty() || part.folded == part.spelled || character_starts(part).empty())
        return {};
    return {{part.folded, part.spelled}};
}

void add_notes(std::vector<SpelledNote>& notes, const std::vector<SpelledNote>& more)
{
    for (const SpelledNote& note : more)
        if (std::find(notes.begin(), notes.end(), note) == notes.end())
            notes.push_back(note);
}

namespace {

bool word_byte(char c)
{
    auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b >= 0x80;
}

// The words of text from `from` to `to`, each as where it starts and ends.
template <typename Each>
void for_each_word(std::string_view text, std::size_t from, std::size_t to, Each each)
{
    for (std::size_t at = from; at < to;) {
        if (!word_byte(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < to && word_byte(text[end]))
            ++end;
        each(at, end);
        at = end;
    }
}

// The words the notes spell otherwise than folded, each with its one
// spelling; a word spelled two ways (pás and pas) is left out.
std::map<std::string_view, std::string_view> spelled_words(const std::vector<SpelledNote>& notes)
{
    std::map<std::string_view, std::string_view> words;
    std::set<std::string_view> twice;
    for (const SpelledNote& note : notes) {
        std::string_view folded = note.folded;
        std::string_view spelled = note.spelled;
        std::vector<std::size_t> starts = character_starts({note.folded, note.spelled});
        if (starts.empty())
            continue;
        for_each_word(folded, 0, folded.size(), [&](std::size_t from, std::size_t to) {
            std::string_view word = folded.substr(from, to - from);
            std::string_view as = spelled.substr(starts[from], starts[to] - starts[from]);
            auto [at, added] = words.emplace(word, as);
            if (!added && at->second != as)
                twice.insert(word);
        });
    }
    for (std::string_view word : twice)
        words.erase(word);
    std::erase_if(words, [](const auto& word) { return word.first == word.second; });
    return words;
}

// Where a record's notes can stand: inside round brackets, counting as
// inside a record that goes on from the one before ("..."), until a
// bracket closes; a bracket that a cut leaves open goes to the end.
template <typename Each>
void for_each_note_place(std::string_view english, Each each)
{
    int depth = english.starts_with("...") ? 1 : 0;
    std::size_t start = 0;
    for (std::size_t at = 0; at < english.size(); ++at) {
        if (english[at] == '(') {
            if (depth++ == 0)
                start = at + 1;
        } else if (english[at] == ')' && depth > 0) {
            if (--depth == 0)
                each(start, at);
        }
    }
    if (depth > 0)
        each(start, english.size());
}

}  // namespace

std::vector<SpelledPiece> note_pieces(std::string_view english, const std::vector<SpelledNote>& notes)
{
    std::vector<SpelledPiece> pieces;
    if (notes.empty())
        return pieces;
    std::map<std::string_view, std::string_view> words = spelled_words(notes);
    for_each_note_place(english, [&](std::size_t from, std::size_t to) {
        for_each_word(english, from, to, [&](std::size_t start, std::size_t end) {
            auto at = words.find(english.substr(start, end - start));
            if (at != words.end())
                pieces.push_back({start, at->second});
        });
    });
    return pieces;
}

}  // namespace vt::mkdic
