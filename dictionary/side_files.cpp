#include "dictionary/side_files.h"

#include "platform/charset.h"
#include "dictionary/side_file.h"
#include "dictionary/word.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vt {

namespace {

std::string_view line_key(std::string_view line)
{
    return line.substr(0, line.find('\t'));
}

std::uint32_t u32_at(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::string_view next_field(std::string_view& rest)
{
    if (rest.empty() || rest[0] != '\t')
        return {};
    rest.remove_prefix(1);
    std::size_t end = rest.find('\t');
    std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return field;
}

template <typename Number>
Number number_of(std::string_view field)
{
    Number value = -1;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() && value >= 0 ? value : -1;
}

// What follows a line's folded form: a TAB and four fields for each
// headword, the form as spelled, the headword, its first record's place and
// that record's byte offset.
std::vector<FormOfHeadword> entries_of(std::string_view rest)
{
    std::vector<FormOfHeadword> found;
    while (!rest.empty()) {
        FormOfHeadword f;
        f.form = next_field(rest);
        f.headword = next_field(rest);
        f.at.place = number_of<std::int32_t>(next_field(rest));
        f.at.offset = number_of<long long>(next_field(rest));
        if (f.form.empty() || f.headword.empty())
            break;
        found.push_back(f);
    }
    return found;
}

}  // namespace

FormsFile::FormsFile(MappedFile file, std::size_t body_start)
    : file_(std::move(file)), body_(file_.bytes().substr(body_start))
{
}

std::vector<FormOfHeadword> FormsFile::forms_of(std::string_view folded) const
{
    std::size_t low = 0;
    std::size_t high = body_.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        std::size_t start = body_.rfind('\n', middle == 0 ? 0 : middle - 1);
        start = start == std::string_view::npos || start < low ? low : start + 1;
        if (start > middle)
            start = low;
        std::size_t end = body_.find('\n', start);
        if (end == std::string_view::npos)
            end = body_.size();
        std::string_view line = body_.substr(start, end - start);
        std::string_view key = line_key(line);
        if (key < folded) {
            low = end + 1;
        } else if (folded < key) {
            high = start;
        } else {
            return entries_of(line.substr(key.size()));
        }
    }
    return {};
}

AccentsFile::AccentsFile(MappedFile file, std::size_t body_start)
    : file_(std::move(file)), body_(file_.bytes().substr(body_start))
{
    if (body_.size() >= 4)
        records_ = u32_at(body_, 0);
    if ((body_.size() - 4) / 4 < static_cast<std::size_t>(records_) + 1)
        records_ = 0;
}

namespace {

constexpr std::uint32_t accents_group = 256;

}  // namespace

std::uint32_t AccentsFile::offset(std::uint32_t place) const
{
    return u32_at(body_, 4 + static_cast<std::size_t>(place) * 4);
}

std::string_view AccentsFile::text_of(std::uint32_t place) const
{
    std::size_t text = 4 + (static_cast<std::size_t>(records_) + 1) * 4;
    std::uint32_t from = offset(place);
    std::uint32_t to = offset(place + 1);
    if (from > to || text + to > body_.size())
        return {};
    return body_.substr(text + from, to - from);
}

bool AccentsFile::group_printable(std::uint32_t group) const
{
    if (group_checked_.empty())
        group_checked_.assign(records_ / accents_group + 1, 0);
    unsigned char& checked = group_checked_[group];
    if (checked == 0) {
        // A group's records' texts stand one after the other, so the
        // group's span is printable UTF-8 when each of them is.
        std::size_t text = 4 + (static_cast<std::size_t>(records_) + 1) * 4;
        std::uint32_t from = offset(group * accents_group);
        std::uint32_t to = offset(std::min(records_, (group + 1) * accents_group));
        bool printable = from <= to && text + to <= body_.size() && printable_utf8(body_.substr(text + from, to - from));
        checked = printable ? 1 : 2;
    }
    return checked == 1;
}

std::string_view AccentsFile::spelled(std::int32_t place) const
{
    if (place < 0 || static_cast<std::uint32_t>(place) >= records_)
        return {};
    auto at = static_cast<std::uint32_t>(place);
    std::string_view text = text_of(at);
    if (group_printable(at / accents_group) || printable_utf8(text))
        return text;
    return {};
}

namespace {

bool has_accents(std::string_view typed)
{
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

}  // namespace

std::vector<HeadwordOfForm> headwords_of_form(const FormsFile& forms, std::string_view folded, std::string_view typed)
{
    std::vector<FormOfHeadword> found = forms.forms_of(folded);
    if (has_accents(typed)) {
        std::string lowered = lower_utf8(typed);
        std::erase_if(found, [&](const FormOfHeadword& f) { return f.form != lowered; });
    }
    std::vector<HeadwordOfForm> headwords;
    for (const FormOfHeadword& f : found) {
        std::string search = search_word_of(f.headword);
        if (search.empty() || search == folded)
            continue;  // the word's own hits show it
        auto same = [&](const HeadwordOfForm& h) { return h.headword == f.headword; };
        if (std::none_of(headwords.begin(), headwords.end(), same))
            headwords.push_back({f.headword, std::move(search), f.at});
    }
    return headwords;
}

bool record_of_headword(const AccentsFile* accents, const char* record, std::int32_t place,
                        std::string_view headword)
{
    if (accents == nullptr)
        return true;
    std::string_view spelled = accents->spelled(place);
    if (spelled.empty())
        spelled = parts_of(record).czech;
    return spelled == headword;
}

namespace {

// A side file of that kind in that folder, made for a dictionary of the
// size and, when hash is given, the hash.
template <typename Table>
std::optional<Table> open_table(const Files& files, Files::Folder folder, const std::string& name,
                                std::string_view kind, const DictionaryIdentity& dictionary, bool hash)
{
    int fd = files.open_in(folder, name.c_str());
    if (fd < 0)
        return std::nullopt;
    MappedFile file(fd);
    std::optional<SideFileHeader> header = read_side_file_header(file.bytes(), kind);
    if (!header || header->identity.size != dictionary.size || (hash && header->identity.hash != dictionary.hash))
        return std::nullopt;
    return Table(std::move(file), header->length);
}

bool exists_in(const Files& files, Files::Folder folder, const std::string& name)
{
    int fd = files.open_in(folder, name.c_str());
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

template <typename Table>
std::optional<Table> paired_table(const Files& files, Files::Folder folder, int dictionary_fd,
                                  std::string_view dictionary, std::string_view extension, std::string_view kind,
                                  const DictionaryIdentity& sized, std::optional<DictionaryIdentity>& hashed)
{
    std::string name = side_file_name(dictionary, extension);
    if (exists_in(files, folder, name) || folder != Files::Folder::first)
        return open_table<Table>(files, folder, name, kind, sized, false);
    if (!exists_in(files, Files::Folder::fallback, name))
        return std::nullopt;
    if (!hashed)
        hashed = identity_of(dictionary_fd);
    if (!hashed)
        return std::nullopt;
    return open_table<Table>(files, Files::Folder::fallback, name, kind, *hashed, true);
}

}  // namespace

SideFiles open_side_files(const Files& files, const char* dictionary)
{
    SideFiles side;
    Files::Folder folder = files.folder_of(dictionary);
    int fd = files.open_in(folder, dictionary);
    if (fd < 0)
        return side;
    struct stat info;
    if (::fstat(fd, &info) == 0) {
        DictionaryIdentity sized{static_cast<std::uint64_t>(info.st_size), 0};
        std::optional<DictionaryIdentity> hashed;
        side.forms = paired_table<FormsFile>(files, folder, fd, dictionary, forms_extension, forms_kind, sized, hashed);
        side.accents =
            paired_table<AccentsFile>(files, folder, fd, dictionary, accents_extension, accents_kind, sized, hashed);
        side.index = paired_table<CzechIndex>(files, folder, fd, dictionary, index_extension, index_kind, sized, hashed);
        if (side.index && !side.index->usable())
            side.index.reset();
        side.english =
            paired_table<EnglishFile>(files, folder, fd, dictionary, english_extension, english_kind, sized, hashed);
    }
    ::close(fd);
    return side;
}

}  // namespace vt
