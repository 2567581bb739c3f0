// The files written beside a dictionary (dictionary/side_file.h): its forms
// table, and each record's Czech part as it is spelled.
#pragma once

#include "dictionary/side_file.h"
#include "mkdic/entry.h"
#include "mkdic/forms_table.h"

#include <string>
#include <vector>

namespace vt::mkdic {

// One line a folded form: the form, a TAB, then for each headword it is a
// form of a TAB, the form as spelled, a TAB and the headword. The lines are
// in the order of their bytes, for a binary search.
void write_forms_file(const std::string& path, const std::vector<FormOf>& table,
                      const DictionaryIdentity& dictionary);

// The identity of the dictionary file at path. Throws std::runtime_error
// when it cannot be read.
DictionaryIdentity dictionary_identity(const std::string& path);

}  // namespace vt::mkdic
