/*
 * Builds a Word from typed UTF-8, checked and folded a character at a time, or from search bytes
 * the prompt has already made. Both ways end in set_kind, which reads search_ and length_ and so
 * must run after they are set.
 */
#include "dictionary/word.h"

#include "platform/charset.h"
#include "dictionary/search_word.h"

#include <algorithm>
#include <cstring>

namespace vt {

struct WordMaker {
    static WordProblem fold(std::string_view typed, Word& word)
    {
        if (typed.empty())
            return {WordProblem::What::empty, 0, {}};
        std::string_view rest = typed;
        int length = 0;
        while (!rest.empty()) {
            // Kept from before the decode, so that a refused character's own bytes can be cut out
            // of typed.
            std::string_view character = rest;
            char32_t c;
            if (!utf8_decode(rest, c))
                return {WordProblem::What::not_utf8, 0, {}};
            int byte = keyboard_char(c);
            if (byte < 0)
                return {WordProblem::What::no_key, c, character.substr(0, character.size() - rest.size())};
            // Tested before the store: line_max characters pass, one more is refused.
            if (length == line_max)
                return {WordProblem::What::too_long, 0, {}};
            word.search_[length++] = static_cast<char>(byte);
        }
        word.search_[length] = '\0';
        word.length_ = lower_line(word.search_);
        word.typed_ = typed;
        word.set_kind();
        return {};
    }
};

Word Word::of_search_word(const char* search, std::int16_t length, std::string_view typed)
{
    Word word;
    word.typed_ = typed;
    // A negative length gives an empty word; the zeroed search_ supplies the ending zero byte.
    std::size_t bytes = static_cast<std::size_t>(std::clamp<std::int16_t>(length, 0, line_max));
    std::memcpy(word.search_, search, bytes);
    word.length_ = static_cast<std::int16_t>(bytes);
    word.set_kind();
    return word;
}

void Word::set_kind()
{
    // The backslash is tested first, so \a* is English and not a pattern; an empty word falls
    // through to czech_pattern.
    if (length_ > 0 && search_[0] == '\\')
        kind_ = WordKind::english;
    else if (length_ > 0 && folded().find_first_of("?*") == std::string_view::npos)
        kind_ = WordKind::czech_word;
    else
        kind_ = WordKind::czech_pattern;
}

WordProblem make_word(std::string_view typed, Word& word)
{
    return WordMaker::fold(typed, word);
}

std::string search_word_of(std::string_view utf8)
{
    Word word;
    if (make_word(utf8, word).what != WordProblem::What::none)
        return {};
    return std::string(word.folded());
}

}  // namespace vt
