// The files written beside a dictionary (dictionary/side_file_format.h): each
// record's Czech part as it is spelled, and the table of inflected forms.
#pragma once

#include "dictionary/forms_samples.h"
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "mkdic/command_line.h"
#include "mkdic/entry.h"
#include "mkdic/forms_table.h"
#include "mkdic/output_file.h"
#include "mkdic/report.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vt::mkdic {

// The accents file of the records spelled so (in file order; empty: as the
// record shows it), in side_file_format.h's layout.
PendingFile write_accents_file(const std::string& path, const std::vector<std::string_view>& spellings,
                               const DictionaryIdentity& dictionary);

// Where each headword's first record stands in the dictionary.
using HeadwordPlaces = std::unordered_map<std::string, RecordsAt>;

// Each headword's first record in lines (in file order), whose line starts
// the dictionary file at path gives. Throws std::runtime_error when it
// cannot be read.
HeadwordPlaces headword_places(const std::vector<Line>& lines, const std::string& path);

// The forms file of table, in side_file_format.h's layout, its lines cut
// into blocks of about block_size bytes (forms_samples.h).
PendingFile write_forms_file(const std::string& path, const std::vector<FormOf>& table, const HeadwordPlaces& places,
                             const DictionaryIdentity& dictionary, std::size_t block_size = forms_block_size);

// The files to put in place before the dictionary, and the names to remove.
struct SideFileSet {
    std::vector<PendingFile> files;
    std::vector<std::string> stale;
};

// The side files of the dictionary that will take output's name, written
// (not yet in place) from its lines in file order and dictionary_file, where
// it stands meanwhile; what they hold goes to report. Throws
// std::runtime_error when a source of forms asked for cannot be read or a
// file cannot be written.
SideFileSet write_side_files(const std::vector<Line>& lines, const std::string& output,
                             const std::string& dictionary_file, const DictionaryIdentity& identity,
                             const FormsSources& sources, Report& report);

}  // namespace vt::mkdic
