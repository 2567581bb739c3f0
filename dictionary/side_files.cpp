#include "dictionary/side_files.h"

#include "platform/charset.h"
#include "dictionary/side_file.h"
#include "dictionary/word.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <unordered_set>
#include <charconv>
#include <cstring>

namespace vt {

namespace {

// A first read of a line, enough for nearly every one; a longer line is
// read again whole, up to the limit.
constexpr std::size_t probe_size = 512;

}  // namespace

FormsFile::FormsFile(ReadAt file, std::size_t body_start)
    : file_(std::move(file)), body_start_(body_start),
      body_size_(file_.size() > body_start ? file_.size() - body_start : 0)
{
}

std::string_view FormsFile::line_at(std::size_t start) const
{
    for (std::size_t want = probe_size;; want = forms_line_limit) {
        file_.read(body_start_ + start, std::min(want, body_size_ - start), window_);
        std::size_t newline = window_.find('\n');
        if (newline != std::string::npos)
            return std::string_view(window_).substr(0, newline + 1);
        if (want == forms_line_limit || window_.size() < std::min(want, body_size_ - start))
            return std::string_view(window_);
    }
}

std::optional<std::size_t> FormsFile::line_from(std::size_t at, std::string_view& line) const
{
    // Most lines are short: one read holds the end of the line before and
    // the whole line after it.
    if (at > 0 && at < body_size_) {
        file_.read(body_start_ + at - 1, std::min(2 * probe_size, body_size_ - at + 1), window_);
        std::size_t newline = window_.find('\n');
        std::size_t next = newline == std::string::npos ? std::string::npos : window_.find('\n', newline + 1);
        if (next != std::string::npos) {
            line = std::string_view(window_).substr(newline + 1, next - newline);
            return at + newline;
        }
    }
    std::optional<std::size_t> start = line_start_from(at);
    if (start && *start < body_size_)
        line = line_at(*start);
    return start;
}

std::optional<std::size_t> FormsFile::line_start_from(std::size_t at) const
{
    if (at == 0)
        return 0;
    std::string_view before = line_at(at - 1);
    if (!before.ends_with('\n'))
        return before.size() < forms_line_limit ? std::optional<std::size_t>(body_size_) : std::nullopt;
    return at - 1 + before.size();
}

std::vector<FormOfHeadword> FormsFile::forms_of(std::string_view folded) const
{
    // The line sought, if any, starts in [low, high); low is a line start.
    std::size_t low = 0;
    std::size_t high = body_size_;
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        std::string_view line;
        std::optional<std::size_t> start = line_from(middle, line);
        // None within a line's reach: only a line longer than any written
        // covers the middle, and the lines before it are still sought.
        if (!start || *start >= high) {
            if (middle == low)
                return {};
            high = middle;
            continue;
        }
        if (!line.ends_with('\n') && line.size() >= forms_line_limit)
            line = line.substr(0, line.rfind('\t'));  // entries past the limit are no part of it
        std::string_view key = forms_line_key(line.substr(0, line.find('\n')));
        if (key < folded) {
            if (!line.ends_with('\n'))
                return {};
            low = *start + line.size();
        } else if (folded < key) {
            high = *start;
        } else {
            return read_forms_entries(line.substr(key.size(), line.size() - key.size() - (line.ends_with('\n') ? 1 : 0)));
        }
    }
    return {};
}

AccentsFile::AccentsFile(ReadAt file, std::size_t body_start)
    : map_(file.release()), body_(map_.bytes().substr(std::min(body_start, map_.bytes().size())))
{
}

const AccentsTable& AccentsFile::table() const
{
    if (!table_)
        table_.emplace(body_);
    return *table_;
}

namespace {

constexpr std::uint32_t accents_group = 256;

}  // namespace

bool AccentsFile::group_printable(std::uint32_t group) const
{
    const AccentsTable& t = table();
    if (group_checked_.empty())
        group_checked_.assign(t.records() / accents_group + 1, 0);
    unsigned char& checked = group_checked_[group];
    if (checked == 0) {
        // A group's records' texts stand one after the other, so the
        // group's span is printable UTF-8 when each of them is.
        std::uint32_t end = std::min(t.records(), (group + 1) * accents_group);
        checked = printable_utf8(t.span(group * accents_group, end)) ? 1 : 2;
    }
    return checked == 1;
}

std::string_view AccentsFile::spelled(std::int32_t place) const
{
    if (place < 0 || place >= static_cast<std::int64_t>(table().records()))
        return {};
    auto at = static_cast<std::uint32_t>(place);
    std::string_view text = table().spelled(at);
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
    std::unordered_set<std::string_view> seen;
    int unplaced = 0;
    for (const FormOfHeadword& f : found) {
        std::string search = search_word_of(f.headword);
        if (search.empty() || search == folded)
            continue;  // the word's own hits show it
        if (f.at.place < 0 && ++unplaced > unplaced_headwords_limit)
            continue;
        if (seen.insert(f.headword).second)
            headwords.push_back({f.headword, std::move(search), f.at, f.negated});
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
    bool cut = (side.accents && side.accents->cut()) || (side.index && side.index->cut()) ||
               (side.english && side.english->cut());
    if (now == side.dictionary && now.size >= 0 && !cut)
        return;
    std::optional<DictionaryIdentity> identity = identity_of(fd);
    if (identity && identity == side.identity && !cut) {
        side.dictionary = now;
        return;
    }
    side = side_files_of(files, dictionary, files.folder_of(dictionary), fd, side.with_forms);
}

}  // namespace vt
