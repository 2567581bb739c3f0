/*
 * Builds and reads a sparse index over sorted lines. The sampler takes the lines in order and
 * notes a short key and byte offset where each later block begins. A reader first gets the table's
 * length, then parses the table, then picks the one byte range to search. Parsed keys are views
 * into the table's text, which must outlive them.
 */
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
    // After "hand", "hound" shares one byte and gives "ho".
    return key.substr(0, std::min(key.size(), same + 1));
}

std::optional<std::size_t> number_of(std::string_view text)
{
    std::size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" parses as 12 but stops before the end, so it is refused, as is a number too large.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

void FormsSampler::add(std::string_view line)
{
    std::string_view key = forms_line_key(line.substr(0, line.find('\n')));
    // Tested before this line is counted, so blocks break only between lines: with size 100 and
    // 60-byte lines, the first sample is at 120.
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
    // Set even when the number then fails to parse.
    line_length = newline + 1;
    return number_of(text.substr(forms_samples_start.size(), newline - forms_samples_start.size()));
}

std::optional<std::vector<FormsSample>> read_forms_samples(std::string_view table, std::size_t lines)
{
    std::vector<FormsSample> samples;
    for (std::size_t at = 0; at < table.size();) {
        std::size_t newline = table.find('\n', at);
        if (newline == std::string_view::npos)
            return std::nullopt;
        std::string_view line = table.substr(at, newline - at);
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        std::optional<std::size_t> offset = number_of(line.substr(tab + 1));
        FormsSample sample{line.substr(0, tab), offset.value_or(0)};
        // Offset 0 is refused because the first block has no sample. An empty table is valid and
        // gives no samples.
        bool rising = samples.empty() ? sample.offset > 0
                                      : samples.back().key < sample.key && samples.back().offset < sample.offset;
        if (!offset || !rising || sample.offset >= lines)
            return std::nullopt;
        samples.push_back(sample);
        at = newline + 1;
    }
    return samples;
}

FormsBlock forms_block_of(const std::vector<FormsSample>& samples, std::string_view folded, std::size_t lines)
{
    // The first sample above folded: its block starts after the one sought.
    auto after = std::upper_bound(samples.begin(), samples.end(), folded,
                                  [](std::string_view word, const FormsSample& s) { return word < s.key; });
    // With samples ho/120 and m/250 in 400 bytes, "ant" gives [0, 120), "ho" [120, 250) and "zoo"
    // [250, 400).
    FormsBlock block{0, lines};
    if (after != samples.begin())
        block.begin = std::prev(after)->offset;
    if (after != samples.end())
        block.end = after->offset;
    return block;
}

}  // namespace vt
