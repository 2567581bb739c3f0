// How common an English word is, from word lists graded by commonness, such
// as Debian's scowl (/usr/share/dict/scowl/english-words.10 … .95): the
// lower a list's number, the commoner its words. Read at build time; nothing
// made from the lists is written out.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace vt::mkdic {

class EnglishCommonness {
public:
    // Adds the words of one list, one a line, at its grade; a word keeps its
    // commonest grade.
    void add_list(std::string_view words, int grade);
    // The grade of english's rarest word; 0 where a word is in no list or
    // nothing was added.
    int grade(std::string_view english) const;
    bool empty() const { return grades_.empty(); }

private:
    std::unordered_map<std::string, int> grades_;
};

// Reads dir's english-words.N lists up to grade 70; the rarer lists, two
// thirds of the words, change no order that the lists of everyday words
// test and cost more to read than the rest. A missing list is skipped.
EnglishCommonness read_english_commonness(const std::string& dir);

}  // namespace vt::mkdic
