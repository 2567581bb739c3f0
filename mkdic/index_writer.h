// The index beside a dictionary (dictionary/czech_index.h), made from the
// dictionary file as the program reads it.
#pragma once

#include "dictionary/side_file_format.h"
#include "mkdic/entry.h"
#include "mkdic/output_file.h"

#include <optional>

#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

// The index's bytes after its header for the dictionary file at path, whose
// record i is spelled spelled[i] (empty: as it shows); empty when a line of
// the file is not one record (an empty line, a CR, a NUL or a Ctrl-Z), so
// that no place could be trusted. Throws std::runtime_error when the file
// cannot be read.
std::string index_bytes(const std::string& path, const std::vector<std::string_view>& spelled);

// The index for the dictionary at dictionary_path, to take path's place
// with the rest of its set; none when it cannot be made.
std::optional<PendingFile> write_index_file(const std::string& path, const std::string& dictionary_path,
                                            const std::vector<std::string_view>& spelled,
                                            const DictionaryIdentity& dictionary);

}  // namespace vt::mkdic
