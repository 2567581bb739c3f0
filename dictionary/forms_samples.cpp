#include "dictionary/forms_samples.h"

#include "dictionary/side_file_format.h"

#include <algorithm>
#include <charconv>

namespace vt {

namespace {

// The shortest start of key that ranks above before, which ranks below it.
std::string_view shortest_above(std::string_view before, std::string_view key)
{
    std::size_t same = 0;
    while (same < before.size() && same < key.size() && before[same] == key[same])
        ++same;
    return key.substr(0, std::min(key.size(), same + 1));
}

std::optional<std::size_t> number_of(std::string_view text)
{
    std::size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

void FormsSampler::add(std::string_view line)
{
    std::string_view key = forms_line_key(line.substr(0, line.find('\n')));
    if (offset_ > 0 && offset_ - block_start_ >= block_size_) {
        table_ += shortest_above(last_key_, key);
        table_ += '\t' + std::to_string(offset_) + '\n';
        block_start_ = offset_;
    }
    last_key_.assign(key);
    offset_ += line.size();
}

std::string FormsSampler::section() const
{
    return std::string(forms_samples_start) + std::to_string(table_.size()) + '\n' + table_;
}

std::optional<std::size_t> forms_samples_length(std::string_view text, std::size_t& line_length)
{
    std::size_t newline = text.substr(0, forms_samples_line_limit).find('\n');
    if (!text.starts_with(forms_samples_start) || newline == std::string_view::npos)
        return std::nullopt;
    line_length = newline + 1;
    return number_of(text.substr(forms_samples_start.size(), newline - forms_samples_start.size()));
}

std::optional<FormsBlock> forms_block_of(std::string_view table, std::string_view folded, std::size_t lines)
{
    if (!table.empty() && !table.ends_with('\n'))
        return std::nullopt;
    auto line_at = [&](std::size_t start) { return table.substr(start, table.find('\n', start) - start); };
    auto key_of = [](std::string_view sample) { return sample.substr(0, sample.find('\t')); };
    auto offset_of = [](std::string_view sample) {
        std::size_t tab = sample.find('\t');
        return tab == std::string_view::npos ? std::nullopt : number_of(sample.substr(tab + 1));
    };
    // A binary search of the table's bytes for the first sample above
    // folded, whose block starts after the one sought: the lines before low
    // are not above it, those from high on are.
    std::size_t low = 0;
    std::size_t high = table.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        std::size_t start = middle == 0 ? 0 : table.rfind('\n', middle - 1) + 1;
        std::string_view sample = line_at(start);
        if (folded < key_of(sample))
            high = start;
        else
            low = start + sample.size() + 1;
    }
    std::optional<std::size_t> begin = 0;
    if (low > 0)
        begin = offset_of(line_at(low < 2 ? 0 : table.rfind('\n', low - 2) + 1));
    std::optional<std::size_t> end = low == table.size() ? lines : offset_of(line_at(low));
    if (!begin || !end || *begin >= *end || *end > lines)
        return std::nullopt;
    return FormsBlock{*begin, *end};
}

}  // namespace vt
