// The files beside a dictionary (side_file_format.h), found and paired with it:
// each taken only when it names the dictionary's identity. A dictionary
// without them, or with ones made for another dictionary, looks up as it
// always has.
#pragma once

#include "platform/file.h"
#include "dictionary/accents_file.h"
#include "dictionary/czech_index.h"
#include "dictionary/english_file.h"
#include "dictionary/form_headwords.h"
#include "dictionary/forms_file.h"
#include "dictionary/side_file_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Which file a descriptor is, as fstat tells it.
struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = -1;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stamp_of(int fd);

struct SideFiles {
    std::optional<FormsFile> forms;
    std::optional<AccentsFile> accents;
    std::optional<EnglishFile> english;
    std::optional<CzechIndex> index;
    bool with_forms = true;  // false: the forms file is not opened
    // The dictionary file they were paired with, and its identity: none
    // when it has no trailer, and then no side file is taken.
    std::optional<DictionaryIdentity> identity;
    FileStamp dictionary;
};

// The side files of the dictionary `dictionary` as files opens it now, each
// taken only when it names the identity that dictionary ends with. They are
// looked for in the folder the dictionary opens from; a dictionary in the
// first folder with none there beside it takes the fallback folder's (the
// shipped dictionary in data/ and its copy in the data folder).
SideFiles open_side_files(const Files& files, const char* dictionary, bool with_forms = true);

// Keeps side the side files of the dictionary file open as fd, which a
// look-up has just opened by the name `dictionary`: as they are when it is
// the file they were paired with (an fstat tells) or one with its identity;
// else those beside it now that name its identity, or none. So a look-up
// never reads one dictionary with another's side files, and a long run
// takes a rebuilt dictionary's at its next word.
void follow_dictionary(SideFiles& side, const Files& files, const char* dictionary, int fd);

}  // namespace vt
