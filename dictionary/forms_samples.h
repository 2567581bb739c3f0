// The forms file's table of samples, between its header and its lines, so
// that a search reads the table and then one block of lines rather than a
// page a step of a binary search over the whole file. The table starts with
// "samples BYTES\n", BYTES the length of what follows it: for each block of
// lines after the first, the shortest start of its first line's key that
// ranks above the line before it, a TAB, and the block's byte offset in the
// lines in decimal, a line each. The lines follow the table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

inline constexpr std::string_view forms_samples_start = "samples ";
// A samples line is never longer than this: a reader looks no further.
inline constexpr std::size_t forms_samples_line_limit = 32;
// The compiler's block: a table of about 20 KB for the full dictionary, read
// with the header's page, and a cold block of a few pages.
inline constexpr std::size_t forms_block_size = 1 << 15;

// Cuts the lines into blocks as they are written, one at a time, each with
// its newline.
class FormsSampler {
public:
    explicit FormsSampler(std::size_t block_size) : block_size_(block_size) {}
    void add(std::string_view line);
    // The samples line and the table.
    std::string section() const;

private:
    std::size_t block_size_;
    std::size_t offset_ = 0;
    std::size_t block_start_ = 0;
    std::string last_key_;
    std::string table_;
};

struct FormsSample {
    std::string_view key;
    std::size_t offset = 0;
};

// The length of the table that the samples line at the start of text names,
// and in line_length that line's; nothing when text starts with none.
std::optional<std::size_t> forms_samples_length(std::string_view text, std::size_t& line_length);

// The samples of a table, each offset within lines bytes; nothing when it is
// not one the compiler writes (keys and offsets rising).
std::optional<std::vector<FormsSample>> read_forms_samples(std::string_view table, std::size_t lines);

// The block of lines [begin, end) where the line of folded is if anywhere.
struct FormsBlock {
    std::size_t begin = 0;
    std::size_t end = 0;
};
FormsBlock forms_block_of(const std::vector<FormsSample>& samples, std::string_view folded, std::size_t lines);

}  // namespace vt
