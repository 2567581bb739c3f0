// The file beside a dictionary that the English search reads
// (dictionary/english_file.h): each record's weight, how many forms point
// to its headword, the pieces of its English part as spelled, the English
// words' inflected forms and whether a word is mostly a verb.
#pragma once

#include "dictionary/side_file_format.h"
#include "mkdic/english_forms.h"
#include "mkdic/english_parts.h"
#include "mkdic/entry.h"
#include "mkdic/forms_table.h"
#include "mkdic/output_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vt::mkdic {

struct EnglishData {
    std::vector<std::uint32_t> weights;   // one a line
    std::vector<std::uint32_t> earlier;   // one a line: senses of its entry in the lines before it
    std::vector<std::string> pieces;      // one a line: its spelled pieces (SpelledPiece)
    std::vector<EnglishForm> forms;       // sorted by form
    std::vector<EnglishPart> parts;       // sorted by word
};

// What the file holds for lines, in file order: the pieces of each spelled
// are its notes (Line::notes) and its pointers' headwords. A pointer names its
// headword folded ("(acc. of reka)"); it stands for the headword that folds
// so, and where several do (byt, být), for the one the forms table makes
// the pointing record's headword a form of (bylo of být), else the one with
// the most records.
EnglishData english_data(const std::vector<Line>& lines, const std::vector<FormOf>& forms);

// The file, to take path's place with the rest of its set.
// For each line, the senses its entry gave in the lines before it (the
// lines of one entry follow each other, with its Czech part and headword).
std::vector<std::uint32_t> earlier_senses(const std::vector<Line>& lines);

PendingFile write_english_file(const std::string& path, const EnglishData& data, const DictionaryIdentity& dictionary);

}  // namespace vt::mkdic
