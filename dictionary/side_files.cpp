#include "dictionary/side_files.h"

#include "console/charset.h"
#include "console/line_limits.h"
#include "dictionary/side_file.h"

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
        std::optional<std::size_t> start = line_start_from(middle);
        // None within a line's reach: only a line longer than any written
        // covers the middle, and the lines before it are still sought.
        if (!start || *start >= high) {
            if (middle == low)
                return {};
            high = middle;
            continue;
        }
        std::string_view line = line_at(*start);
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

AccentsFile::AccentsFile(ReadAt file, std::size_t body_start) : file_(std::move(file)), body_start_(body_start) {}

const AccentsTable& AccentsFile::table() const
{
    if (!table_) {
        std::string body;
        if (file_.size() > body_start_)
            file_.read(body_start_, file_.size() - body_start_, body);
        table_.emplace(std::move(body));
    }
    return *table_;
}

std::string_view AccentsFile::spelled(std::int32_t place) const
{
    return table().spelled(place);
}

namespace {

// The search word the keyboard and the prompt make of text: nothing when a
// character is no key, is a control, or the text does not fit a line.
std::optional<std::string> search_word_of(std::string_view text)
{
    std::string folded;
    while (!text.empty()) {
        char32_t c;
        if (!utf8_decode(text, c) || c < 0x20 || (c >= 0x7F && c < 0xA0))
            return std::nullopt;
        int byte = keyboard_char(c);
        if (byte < 0)
            return std::nullopt;
        folded += byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
    }
    if (folded.empty() || folded.size() >= static_cast<std::size_t>(line_size))
        return std::nullopt;
    return folded;
}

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
        std::optional<std::string> search = search_word_of(f.headword);
        if (!search || *search == folded)
            continue;  // the word's own hits show it
        if (f.at.place < 0 && ++unplaced > unplaced_headwords_limit)
            continue;
        if (seen.insert(f.headword).second)
            headwords.push_back({f.headword, std::move(*search), f.at});
    }
    return headwords;
}

bool record_of_headword(const AccentsFile* accents, const char* record, std::int32_t place,
                        std::string_view headword)
{
    if (accents == nullptr)
        return true;
    std::string_view spelled = accents->spelled(place);
    if (spelled.empty()) {
        std::string_view form = record;
        spelled = form.substr(0, form.find(':'));
    }
    return spelled == headword;
}

bool read_headword_records(Files& files, const char* dictionary, Record& record, const HeadwordOfForm& of,
                           HitSink& hits)
{
    if (of.at.place < 0 || of.at.offset < 0)
        return false;
    File* file = open_dictionary(files, dictionary);
    if (file == nullptr)
        return false;
    if (!file->seek(of.at.offset)) {
        files.fclose(file);
        return false;
    }
    for (std::int64_t place = of.at.place; place <= INT32_MAX && next_record(*file, record); ++place) {
        std::string_view czech(record);
        czech = czech.substr(0, czech.find(':'));
        if (czech != of.search)
            break;
        hits.hit_at(record, static_cast<std::int32_t>(place));
    }
    files.fclose(file);
    return true;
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

SideFiles open_side_files(Files& files, const char* dictionary)
{
    SideFiles side;
    Files::Folder folder = files.folder_of(dictionary);
    int fd = files.keep_open(dictionary);
    std::optional<DictionaryIdentity> identity = fd < 0 ? std::nullopt : identity_of(fd);
    if (!identity)
        return side;
    side.forms = paired_table<FormsFile>(files, folder, dictionary, forms_extension, forms_kind, *identity);
    side.accents = paired_table<AccentsFile>(files, folder, dictionary, accents_extension, accents_kind, *identity);
    return side;
}

}  // namespace vt
