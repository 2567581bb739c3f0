#include "dictionary/side_files.h"

#include "dictionary/side_file_format.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace vt {

namespace {

// The side file of dictionary with that extension, from the dictionary's
// folder or, when only there, the fallback one.
ReadAt open_paired(const Files& files, Files::Folder folder, std::string_view dictionary, std::string_view extension)
{
    std::string name = side_file_name(dictionary, extension);
    if (folder == Files::Folder::first && files.folder_of(name.c_str()) == Files::Folder::fallback)
        folder = Files::Folder::fallback;
    return ReadAt(files.open_in(folder, name.c_str()));
}

// The side file when its header names identity.
template <typename Table>
std::optional<Table> paired_table(ReadAt file, std::string_view kind, const DictionaryIdentity& identity)
{
    std::string start;
    file.read(0, side_file_header_limit, start);
    std::optional<SideFileHeader> header = read_side_file_header(start, kind);
    if (!header || header->identity != identity)
        return std::nullopt;
    return Table(std::move(file), header->length);
}

// What a look-up reads first of each file: the forms file's samples, the
// index's head, the others' first numbers.
constexpr std::size_t forms_head = 1 << 16;
constexpr std::size_t other_head = 1 << 14;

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
    ReadAt forms = with_forms ? open_paired(files, folder, dictionary, forms_extension) : ReadAt();
    ReadAt accents = open_paired(files, folder, dictionary, accents_extension);
    ReadAt index = open_paired(files, folder, dictionary, index_extension);
    ReadAt english = open_paired(files, folder, dictionary, english_extension);
    // From a cold cache the heads come from the disk together, not one
    // after another.
    forms.will_need(0, forms_head);
    for (const ReadAt* file : {&accents, &index, &english})
        file->will_need(0, other_head);
    if (with_forms)
        side.forms = paired_table<FormsFile>(std::move(forms), forms_kind, identity);
    side.accents = paired_table<AccentsFile>(std::move(accents), accents_kind, identity);
    side.index = paired_table<CzechIndex>(std::move(index), index_kind, identity);
    if (side.index && !side.index->usable())
        side.index.reset();
    side.english = paired_table<EnglishFile>(std::move(english), english_kind, identity);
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
