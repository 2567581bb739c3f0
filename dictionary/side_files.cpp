#include "dictionary/side_files.h"

#include "dictionary/side_file_format.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace vt {

namespace {

// The side file name in that folder when its header names identity.
template <typename Table>
std::optional<Table> open_table(const Files& files, Files::Folder folder, const std::string& name,
                                std::string_view kind, const DictionaryIdentity& identity)
{
    ReadAt file(files.open_in(folder, name.c_str()));
    std::string start;
    file.read(0, side_file_header_limit, start);
    std::optional<SideFileHeader> header = read_side_file_header(start, kind);
    if (!header || header->identity != identity)
        return std::nullopt;
    return Table(std::move(file), header->length);
}

template <typename Table>
std::optional<Table> paired_table(const Files& files, Files::Folder folder, std::string_view dictionary,
                                  std::string_view extension, std::string_view kind,
                                  const DictionaryIdentity& identity)
{
    std::string name = side_file_name(dictionary, extension);
    if (folder == Files::Folder::first && files.folder_of(name.c_str()) == Files::Folder::fallback)
        folder = Files::Folder::fallback;
    return open_table<Table>(files, folder, name, kind, identity);
}

}  // namespace

namespace {

SideFiles side_files_of(const Files& files, const char* dictionary, Files::Folder folder, int fd, bool with_forms)
{
    SideFiles side;
    side.with_forms = with_forms;
    side.dictionary = stamp_of(fd);
    side.identity = identity_of(fd);
    if (!side.identity)
        return side;
    const DictionaryIdentity& identity = *side.identity;
    if (with_forms)
        side.forms = paired_table<FormsFile>(files, folder, dictionary, forms_extension, forms_kind, identity);
    side.accents = paired_table<AccentsFile>(files, folder, dictionary, accents_extension, accents_kind, identity);
    side.index = paired_table<CzechIndex>(files, folder, dictionary, index_extension, index_kind, identity);
    if (side.index && !side.index->usable())
        side.index.reset();
    side.english = paired_table<EnglishFile>(files, folder, dictionary, english_extension, english_kind, identity);
    return side;
}

}  // namespace

FileStamp stamp_of(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return {};
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
            static_cast<long long>(info.st_size)};
}

SideFiles open_side_files(const Files& files, const char* dictionary, bool with_forms)
{
    Files::Folder folder = files.folder_of(dictionary);
    int fd = files.open_in(folder, dictionary);
    if (fd < 0) {
        SideFiles none;
        none.with_forms = with_forms;
        return none;
    }
    SideFiles side = side_files_of(files, dictionary, folder, fd, with_forms);
    ::close(fd);
    return side;
}

void follow_dictionary(SideFiles& side, const Files& files, const char* dictionary, int fd)
{
    FileStamp now = stamp_of(fd);
    // A side file cut short or rewritten in place is read no more: the set
    // is opened again from the names, and takes what is there now.
    bool changed = (side.forms && side.forms->changed()) || (side.accents && side.accents->changed()) ||
                   (side.index && side.index->changed()) || (side.english && side.english->changed());
    if (now == side.dictionary && now.size >= 0 && !changed)
        return;
    std::optional<DictionaryIdentity> identity = identity_of(fd);
    if (identity && identity == side.identity && !changed) {
        side.dictionary = now;
        return;
    }
    side = side_files_of(files, dictionary, files.folder_of(dictionary), fd, side.with_forms);
}

}  // namespace vt
