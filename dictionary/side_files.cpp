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
// The span of lines read whole at the end of a search, and how far past it
// the last of them is read: a longer one is left to the probes.
constexpr std::size_t forms_among_size = 1 << 13;
constexpr std::size_t forms_among_slack = 1 << 12;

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

std::optional<std::vector<FormOfHeadword>> FormsFile::forms_among(std::size_t low, std::size_t high,
                                                                  std::string_view folded, std::size_t& stopped) const
{
    std::string bytes;
    file_.read(body_start_ + low, std::min(body_size_, high + forms_among_slack) - low, bytes);
    std::size_t at = 0;
    for (; low + at < high && at < bytes.size();) {
        std::size_t newline = bytes.find('\n', at);
        if (newline == std::string::npos || newline - at >= forms_line_limit)
            break;  // a line past the window or the limit: the probes take it
        std::string_view line = std::string_view(bytes).substr(at, newline - at);
        std::string_view key = forms_line_key(line);
        if (key == folded)
            return read_forms_entries(line.substr(key.size()));
        if (folded < key)
            return std::vector<FormOfHeadword>{};
        at = newline + 1;
    }
    if (low + at >= high)
        return std::vector<FormOfHeadword>{};
    stopped = low + at;
    return std::nullopt;
}

std::vector<FormOfHeadword> FormsFile::forms_of(std::string_view folded) const
{
    // The line sought, if any, starts in [low, high); low is a line start.
    std::size_t low = 0;
    std::size_t high = body_size_;
    bool among_tried = false;
    while (low < high) {
        // The last steps of the search read the lines left in one go.
        if (!among_tried && high - low <= forms_among_size) {
            among_tried = true;
            if (std::optional<std::vector<FormOfHeadword>> found = forms_among(low, high, folded, low))
                return std::move(*found);
            continue;
        }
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

namespace {

constexpr std::uint32_t accents_group = 256;

}  // namespace

AccentsFile::AccentsFile(ReadAt file, std::size_t body_start) : file_(std::move(file)), body_start_(body_start)
{
    std::string count;
    file_.read(body_start_, 4, count);
    if (count.size() != 4)
        return;
    std::uint32_t records = u32_at(count, 0);
    // The count and one offset more than it must fit before the text.
    std::size_t size = file_.size() - body_start_;
    if ((size - 4) / 4 >= std::size_t{records} + 1)
        records_ = records;
    groups_.resize(records_ / accents_group + 1);
}

const AccentsFile::Group& AccentsFile::group(std::uint32_t number) const
{
    Group& g = groups_[number];
    if (g.read)
        return g;
    // Every record in file order, as '*' asks for them, takes the groups
    // one after the other: after two such, those that follow come in the
    // same two reads. A single word's records seldom span three groups.
    if (number > 1 && groups_[number - 1].read && groups_[number - 2].read)
        read_ahead(number);
    if (!g.read)
        read_group(number);
    return g;
}

void AccentsFile::read_group(std::uint32_t number) const
{
    Group& g = groups_[number];
    g.read = true;
    std::uint32_t first = number * accents_group;
    std::uint32_t count = std::min(accents_group, records_ - first);
    file_.read(body_start_ + 4 + std::size_t{first} * 4, (std::size_t{count} + 1) * 4, g.offsets);
    if (g.offsets.size() != (std::size_t{count} + 1) * 4) {
        g.offsets.clear();
        return;
    }
    std::uint32_t from = u32_at(g.offsets, 0);
    std::uint32_t to = u32_at(g.offsets, std::size_t{count} * 4);
    if (from > to || text_start() + to > file_.size()) {
        g.offsets.clear();
        return;
    }
    file_.read(text_start() + from, to - from, g.text);
    if (g.text.size() != to - from) {
        g.offsets.clear();
        return;
    }
    // A group's records' texts stand one after the other, so its text is
    // printable UTF-8 when each of theirs is.
    g.printable = printable_utf8(g.text);
}

// Each group from number on, up to groups_ahead, whose text lies within
// the run's, is taken from the run's bytes; a group that would need more
// is left, with those after it, to read_group.
void AccentsFile::read_ahead(std::uint32_t number) const
{
    constexpr std::uint32_t groups_ahead = 16;
    std::uint32_t first = number * accents_group;
    if (first >= records_)
        return;
    std::uint32_t end = std::min(records_ - first, groups_ahead * accents_group) + first;
    std::string offsets;
    file_.read(body_start_ + 4 + std::size_t{first} * 4, (std::size_t{end - first} + 1) * 4, offsets);
    if (offsets.size() != (std::size_t{end - first} + 1) * 4)
        return;
    std::uint32_t from = u32_at(offsets, 0);
    std::uint32_t to = u32_at(offsets, std::size_t{end - first} * 4);
    if (from > to || text_start() + to > file_.size())
        return;
    std::string text;
    file_.read(text_start() + from, to - from, text);
    if (text.size() != to - from)
        return;
    for (std::uint32_t at = first; at < end && !groups_[at / accents_group].read; at += accents_group) {
        std::uint32_t count = std::min(accents_group, records_ - at);
        std::string_view own = std::string_view(offsets).substr(std::size_t{at - first} * 4, (std::size_t{count} + 1) * 4);
        std::uint32_t own_from = u32_at(own, 0);
        std::uint32_t own_to = u32_at(own, std::size_t{count} * 4);
        if (own_from < from || own_from > own_to || own_to > to)
            return;
        Group& g = groups_[at / accents_group];
        g.read = true;
        g.offsets.assign(own);
        g.text.assign(text, own_from - from, own_to - own_from);
        g.printable = printable_utf8(g.text);
    }
}

std::size_t AccentsFile::text_start() const
{
    return body_start_ + 4 + (std::size_t{records_} + 1) * 4;
}

std::string_view AccentsFile::spelled(std::int32_t place) const
{
    if (place < 0 || static_cast<std::uint32_t>(place) >= records_)
        return {};
    auto at = static_cast<std::uint32_t>(place);
    const Group& g = group(at / accents_group);
    if (g.offsets.empty())
        return {};
    std::size_t index = (at % accents_group) * 4;
    std::uint32_t base = u32_at(g.offsets, 0);
    std::uint32_t from = u32_at(g.offsets, index);
    std::uint32_t to = u32_at(g.offsets, index + 4);
    if (from < base || from > to || to - base > g.text.size())
        return {};
    std::string_view text = std::string_view(g.text).substr(from - base, to - from);
    if (g.printable || printable_utf8(text))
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

std::vector<HeadwordOfForm> headwords_of_form(const FormsFile& forms, const Word& word)
{
    std::string_view folded = word.folded();
    std::vector<FormOfHeadword> found = forms.forms_of(folded);
    if (has_accents(word.typed())) {
        std::string lowered = lower_utf8(word.typed());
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
