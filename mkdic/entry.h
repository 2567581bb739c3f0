// What the compiler works on: the record text in the PC character set, and
// beside it the Czech headword as written, which no record shows.
#pragma once

#include <string>
#include <vector>

namespace vt::mkdic {

// A bracket's text in an English part as the record shows it, and as the
// source spells it: FreeDict's Czech notes ("cast tela" for "část těla"),
// the list's aspect partners ("pf.; impf. zavadet").
struct SpelledNote {
    std::string folded;
    std::string spelled;  // UTF-8
    bool operator==(const SpelledNote&) const = default;
};

// One dictionary entry: a Czech word or phrase and its English senses.
// Entries whose headwords differ only by accents share a Czech part but
// never a record.
struct Entry {
    std::string czech;  // folded and lowered, as records show it
    std::vector<std::string> senses;
    std::string headword = {};  // UTF-8 with accents, as the source writes it
    long given = 1;             // source entries that gave it: FreeDict's, the list's lines
    std::vector<SpelledNote> notes = {};  // its senses' notes that the folding changed
    bool listed = true;         // the source list has it (false: FreeDict's alone)
};

// One record: its display form is czech + ": " + english + "\n". Every
// record of an entry carries the entry's headword.
struct Line {
    std::string czech;
    std::string english;
    std::string headword = {};  // UTF-8 with accents; not written to the dictionary
    std::vector<SpelledNote> notes = {};  // its entry's
    bool listed = true;                   // its entry's
};

}  // namespace vt::mkdic
