// A word to look up, made once from what was typed: the text as typed, the
// search word the keyboard and the prompt make of it (each character as its
// key gives it, lowered), and what kind of look-up that is.
#pragma once

#include "platform/line_limits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

enum class WordKind {
    czech_word,      // one headword: may be a form of others, may have near ones
    czech_pattern,   // with ? or * (or empty): laid over every headword
    english,         // after a backslash: text found anywhere in a record
};

class Word {
public:
    // The search word the prompt has made of a typed line (its first
    // length bytes), with what was typed in UTF-8 when it is known.
    static Word of_search_word(const char* search, std::int16_t length, std::string_view typed = {});

    // UTF-8 as typed, empty for a line from the prompt.
    std::string_view typed() const { return typed_; }
    // The search word, lowered and folded, ending in a zero byte.
    const char* search() const { return search_; }
    std::int16_t length() const { return length_; }
    std::string_view folded() const { return {search_, static_cast<std::size_t>(length_)}; }
    WordKind kind() const { return kind_; }

private:
    friend struct WordMaker;
    void set_kind();

    std::string typed_;
    char search_[line_size] = {};
    std::int16_t length_ = 0;
    WordKind kind_ = WordKind::czech_pattern;
};

// Why UTF-8 text makes no search word; for none, the word was made.
struct WordProblem {
    enum class What { none, empty, not_utf8, no_key, too_long };
    What what = What::none;
    char32_t code_point = 0;      // with no_key: the character no key types
    std::string_view character;   // with no_key: its bytes in the text
};

// Makes word of typed (UTF-8): refused when it is empty, not UTF-8, holds a
// character no key types (a control, or one the PC character set lacks),
// or is longer than the prompt's line_max characters.
WordProblem make_word(std::string_view typed, Word& word);

// The search word of UTF-8 text alone, as make_word makes it; empty when
// make_word would refuse the text.
std::string search_word_of(std::string_view utf8);

}  // namespace vt
