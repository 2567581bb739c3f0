#include "dictionary/english_file.h"

#include "dictionary/side_file_format.h"

#include <optional>

namespace vt {

namespace {

// What follows key on the line of lines (sorted by their bytes, each
// starting with its key and a TAB) whose key it is: empty, or a TAB and the
// rest. Nothing when no line has that key.
std::optional<std::string_view> line_after_key(std::string_view lines, std::string_view key)
{
    std::size_t low = 0;
    std::size_t high = lines.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        std::size_t start = lines.rfind('\n', middle == 0 ? 0 : middle - 1);
        start = start == std::string_view::npos || start < low ? low : start + 1;
        if (start > middle)
            start = low;
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos)
            end = lines.size();
        std::string_view line = lines.substr(start, end - start);
        std::string_view line_key = line.substr(0, line.find('\t'));
        if (line_key < key)
            low = end + 1;
        else if (key < line_key)
            high = start;
        else
            return line.substr(line_key.size());
    }
    return std::nullopt;
}

}  // namespace

EnglishFile::EnglishFile(ReadAt file, std::size_t body_start) : file_(std::move(file)), body_start_(body_start) {}

void EnglishFile::load() const
{
    if (loaded_)
        return;
    loaded_ = true;
    if (file_.size() > body_start_)
        file_.read(body_start_, file_.size() - body_start_, bytes_);
    body_ = bytes_;
    if (body_.size() >= 4)
        records_ = u32_at(body_, 0);
    // Room for the count, the weights, the senses before and the offsets, or
    // the file is not trusted.
    if (body_.size() < 12 * static_cast<std::size_t>(records_) + 8)
        records_ = 0;
    std::size_t text = 8 + 12 * static_cast<std::size_t>(records_);
    std::size_t end = body_.size() >= text ? text + u32_at(body_, text - 4) : 0;
    if (body_.size() >= 8 && end <= body_.size())
        forms_ = body_.substr(end);
    std::size_t blank = forms_.starts_with('\n') ? 0 : forms_.find("\n\n");
    if (blank != std::string_view::npos) {
        std::size_t parts = blank == 0 ? 1 : blank + 2;
        parts_ = forms_.substr(parts);
        forms_ = forms_.substr(0, parts - 1);
    }
}

std::uint32_t EnglishFile::weight(std::int32_t place) const
{
    load();
    if (place < 0 || static_cast<std::uint32_t>(place) >= records_)
        return 0;
    return u32_at(body_, 4 + static_cast<std::size_t>(place) * 4);
}

std::uint32_t EnglishFile::earlier_senses(std::int32_t place) const
{
    load();
    if (place < 0 || static_cast<std::uint32_t>(place) >= records_)
        return 0;
    return u32_at(body_, 4 + (static_cast<std::size_t>(records_) + static_cast<std::size_t>(place)) * 4);
}

std::string_view EnglishFile::pointed(std::int32_t place) const
{
    load();
    if (place < 0 || static_cast<std::uint32_t>(place) >= records_)
        return {};
    std::size_t offsets = 4 + static_cast<std::size_t>(records_) * 8;
    std::size_t text = offsets + (static_cast<std::size_t>(records_) + 1) * 4;
    std::size_t at = offsets + static_cast<std::size_t>(place) * 4;
    std::uint32_t from = u32_at(body_, at);
    std::uint32_t to = u32_at(body_, at + 4);
    if (from > to || text + to > body_.size())
        return {};
    return body_.substr(text + from, to - from);
}

std::string_view EnglishFile::words_of(std::string_view form) const
{
    load();
    std::optional<std::string_view> rest = line_after_key(forms_, form);
    return rest && !rest->empty() ? rest->substr(1) : std::string_view();
}

std::optional<bool> EnglishFile::mainly_verb(std::string_view word) const
{
    load();
    std::optional<std::string_view> rest = line_after_key(parts_, word);
    if (!rest || rest->size() != 2)
        return std::nullopt;
    return (*rest)[1] == 'v';
}

}  // namespace vt
