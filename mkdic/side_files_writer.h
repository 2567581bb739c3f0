// The files written beside a dictionary (dictionary/side_file.h): each
// record's Czech part as it is spelled, and the table of inflected forms.
#pragma once

#include "dictionary/side_file.h"
#include "dictionary/side_files.h"
#include "mkdic/command_line.h"
#include "mkdic/entry.h"
#include "mkdic/forms_table.h"
#include "mkdic/report.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vt::mkdic {

// After the header, the number of records and one offset more than that,
// each a 32-bit little-endian number, then the text: record i is spelled as
// the bytes from offset i to offset i + 1, none when its Czech part shows it
// as it is spelled (or it is cut and shows part of it).
void write_accents_file(const std::string& path, const std::vector<Line>& lines,
                        const DictionaryIdentity& dictionary);

// Where each headword's first record stands in the dictionary.
using HeadwordPlaces = std::unordered_map<std::string, RecordsAt>;

// Each headword's first record in lines (in file order), whose line starts
// the dictionary file at path gives. Throws std::runtime_error when it
// cannot be read.
HeadwordPlaces headword_places(const std::vector<Line>& lines, const std::string& path);

// One line a folded form: the form, then for each headword it is a form of
// a TAB, the form as spelled, a TAB, the headword, a TAB, the place of its
// first record, a TAB and that record's byte offset. The lines are in the
// order of their bytes, for a binary search.
void write_forms_file(const std::string& path, const std::vector<FormOf>& table, const HeadwordPlaces& places,
                      const DictionaryIdentity& dictionary);

// The identity of the dictionary file at path. Throws std::runtime_error
// when it cannot be read.
DictionaryIdentity dictionary_identity(const std::string& path);

// Both files beside the dictionary just written at output, its lines in
// file order; what they hold goes to report. Throws std::runtime_error when
// a source of forms asked for cannot be read or a file cannot be written.
void write_side_files(const std::vector<Line>& lines, const std::string& output, const FormsSources& sources,
                      Report& report);

}  // namespace vt::mkdic
