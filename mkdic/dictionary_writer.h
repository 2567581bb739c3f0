// Writing a dictionary file: records sorted into file order, each written
// as its shortest line, and the written file read back through the
// program's own record reader before it takes the output's name.
#pragma once

#include "dictionary/side_file_format.h"
#include "mkdic/entry.h"
#include "mkdic/output_file.h"
#include "mkdic/progress.h"
#include "mkdic/report.h"

#include <string>
#include <vector>

namespace vt::mkdic {

struct PreparedDictionary {
    std::vector<Line> lines;  // in the order of the file
    DictionaryIdentity identity;
    PendingFile file;
};

// Writes lines to a file that takes path's place when committed, ending in
// the trailer that names its identity; throws as write_dictionary does.
PreparedDictionary prepare_dictionary(std::vector<Line> lines, const std::string& path, Report& report,
                                      Progress& progress);

// Writes lines to path and adds the record and byte counts to report.
// Throws std::runtime_error, leaving path as it was, when the file cannot be
// written or a record does not read back as its display form.
// Returns the lines in the order of the file.
std::vector<Line> write_dictionary(std::vector<Line> lines, const std::string& path, Report& report,
                      Progress& progress);

}  // namespace vt::mkdic
