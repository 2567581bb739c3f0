#include "dictionary/forms_file.h"

#include <algorithm>

namespace vt {

namespace {

// A first read of a line, enough for nearly every one; a longer line is
// read again whole, up to the limit.
constexpr std::size_t probe_size = 512;
// The span of lines read whole at the end of a search, and how far past it
// the last of them is read: a longer one is left to the probes.
constexpr std::size_t forms_among_size = 1 << 13;
constexpr std::size_t forms_among_slack = 1 << 12;
// The first read of the samples, enough for the compiler's table of the
// full dictionary; and the longest block read whole.
constexpr std::size_t samples_read_size = 1 << 16;
constexpr std::size_t block_read_limit = 4 * forms_line_limit;

}  // namespace

FormsFile::FormsFile(ReadAt file, std::size_t body_start) : file_(std::move(file)), header_end_(body_start) {}

const FormsLayout& FormsFile::layout() const
{
    if (layout_)
        return *layout_;
    layout_.emplace();
    std::string head;
    file_.read(header_end_, samples_read_size, head);
    std::size_t line = 0;
    std::optional<std::size_t> length = forms_samples_length(head, line);
    if (!length || *length > file_.size() - header_end_ - line)
        return *layout_;
    body_start_ = header_end_ + line + *length;
    body_size_ = file_.size() - body_start_;
    layout_->readable = true;
    if (line + *length <= head.size())
        layout_->table = head.substr(line, *length);
    else
        file_.read(header_end_ + line, *length, layout_->table);
    layout_->sampled = layout_->table.size() == *length;
    return *layout_;
}

std::vector<FormEntry> FormsFile::forms_of(std::string_view folded) const
{
    const FormsLayout& at = layout();
    if (!at.sampled)
        return searched_forms_of(folded);
    std::optional<FormsBlock> block = forms_block_of(at.table, folded, body_size_);
    if (block && block->end - block->begin <= block_read_limit)
        if (std::optional<std::vector<FormEntry>> found = forms_in_block(*block, folded))
            return std::move(*found);
    return searched_forms_of(folded);
}

void FormsFile::will_need(std::string_view folded) const
{
    const FormsLayout& at = layout();
    if (!at.sampled)
        return;
    if (std::optional<FormsBlock> block = forms_block_of(at.table, folded, body_size_))
        file_.will_need(body_start_ + block->begin - (block->begin > 0 ? 1 : 0),
                        block->end - block->begin + probe_size + 1);
}

std::optional<std::vector<FormEntry>> FormsFile::forms_in_block(FormsBlock block, std::string_view folded) const
{
    // From the byte before the block, which ends a line, to the first line
    // after it, which shows that nothing after the block is sought.
    std::size_t from = block.begin > 0 ? block.begin - 1 : 0;
    std::size_t to = std::min(body_size_, block.end + probe_size);
    file_.read(body_start_ + from, to - from, window_);
    if (window_.size() != to - from || (block.begin > 0 && window_[0] != '\n'))
        return std::nullopt;
    std::string_view rest = std::string_view(window_).substr(block.begin - from);
    for (bool first = true; !rest.empty(); first = false) {
        std::size_t newline = rest.find('\n');
        if (newline == std::string_view::npos && to < body_size_)
            return std::nullopt;
        std::string_view line = rest.substr(0, newline);
        if (line.size() >= forms_line_limit)
            return std::nullopt;
        std::string_view key = forms_line_key(line);
        if (key == folded)
            return read_forms_entries(line.substr(key.size()));
        if (folded < key)
            return first && block.begin > 0 ? std::nullopt : std::optional<std::vector<FormEntry>>(std::in_place);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
    }
    if (to < body_size_)
        return std::nullopt;
    return std::vector<FormEntry>{};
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

std::optional<std::vector<FormEntry>> FormsFile::forms_among(std::size_t low, std::size_t high,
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
            return std::vector<FormEntry>{};
        at = newline + 1;
    }
    if (low + at >= high)
        return std::vector<FormEntry>{};
    stopped = low + at;
    return std::nullopt;
}

std::vector<FormEntry> FormsFile::searched_forms_of(std::string_view folded) const
{
    if (!layout().readable)
        return {};
    // The line sought, if any, starts in [low, high); low is a line start.
    std::size_t low = 0;
    std::size_t high = body_size_;
    bool among_tried = false;
    while (low < high) {
        // The last steps of the search read the lines left in one go.
        if (!among_tried && high - low <= forms_among_size) {
            among_tried = true;
            if (std::optional<std::vector<FormEntry>> found = forms_among(low, high, folded, low))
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

}  // namespace vt
