/*
 * Answers look-ups in a side file on disk by reading small parts when they are first needed and
 * keeping them in memory. Two paths share the header that head() checks: a record's place leads
 * through numbers_of() to a group of 256 records, and an English word leads through line_of() to
 * one block of a sorted table. Data that fails its checks counts as absent, so callers get zero,
 * an empty view or nothing. The const methods fill these caches without a lock, so threads sharing
 * an object must take turns.
 */
#include "dictionary/english_file.h"

#include "dictionary/side_file_format.h"

#include "platform/charset.h"

#include <algorithm>
#include <optional>

namespace vt {

namespace {

// What follows key on the line of lines (sorted by their bytes, each
// starting with its key and a TAB) whose key it is: empty, or a TAB and the
// rest. Nothing when no line has that key.
std::optional<std::string_view> line_after_key(std::string_view lines, std::string_view key)
{
    // low stays at the start of a line and high at a line start or the end, so each round compares
    // one whole line and drops it with one side of the range.
    std::size_t low = 0;
    std::size_t high = lines.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        // Searching from middle - 1 makes a middle that falls on a newline belong to the line that
        // newline ends: with a newline at 4 and middle 4, the line found starts at or before 4.
        std::size_t start = lines.rfind('\n', middle == 0 ? 0 : middle - 1);
        start = start == std::string_view::npos || start < low ? low : start + 1;
        // Happens only when middle is 0 and the first byte is itself a newline: start is then 1.
        if (start > middle)
            start = low;
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos)
            end = lines.size();
        std::string_view line = lines.substr(start, end - start);
        std::string_view line_key = line.substr(0, line.find('\t'));
        // After a last line without a newline, end + 1 passes the size by one, which only ends the
        // loop.
        if (line_key < key)
            low = end + 1;
        else if (key < line_key)
            high = start;
        else
            return line.substr(line_key.size());
    }
    return std::nullopt;
}

// A record's pieces are printable when each is: the TABs between them are
// no part of any.
bool printable_pieces(std::string_view pieces)
{
    for (;;) {
        std::size_t tab = pieces.find('\t');
        if (!printable_utf8(pieces.substr(0, tab)))
            return false;
        if (tab == std::string_view::npos)
            return true;
        pieces.remove_prefix(tab + 1);
    }
}

constexpr std::uint32_t group_size = 256;
// In bytes: three 32-bit numbers, the text offset at 0, the weight at 4 and the earlier senses at
// 8.
constexpr std::size_t record_numbers = 12;

}  // namespace

EnglishFile::EnglishFile(ReadAt file, std::size_t body_start) : file_(std::move(file)), body_start_(body_start) {}

const EnglishFile::Head& EnglishFile::head() const
{
    if (head_.read)
        return head_;
    // Set before the read, so a short or refused header is not tried again and leaves records at
    // 0.
    head_.read = true;
    std::string numbers;
    file_.read(body_start_, 32, numbers);
    if (numbers.size() != 32)
        return head_;
    std::uint64_t records = u32_at(numbers, 0);
    std::uint64_t text_size = u32_at(numbers, 4);
    // Counted from the body's start, in 64 bits so that large 32-bit sizes cannot wrap and seem to
    // fit. With 1000 records and 5000 bytes of text, the first table starts at 32 + 12000 + 4 +
    // 5000 = 17036.
    std::uint64_t end = 32 + records * record_numbers + 4 + text_size;
    std::uint64_t starts[2];
    for (int t = 0; t < 2; ++t) {
        std::uint64_t blocks = u32_at(numbers, 8 + 12 * static_cast<std::size_t>(t));
        starts[t] = end;
        end += (blocks + 1) * 4 + u32_at(numbers, 12 + 12 * static_cast<std::size_t>(t)) +
               u32_at(numbers, 16 + 12 * static_cast<std::size_t>(t));
    }
    // Room for every record's numbers, their text and the tables, or the
    // file is not trusted.
    if (end > file_.size() - body_start_)
        return head_;
    head_.trusted = true;
    head_.records = static_cast<std::uint32_t>(records);
    head_.text_size = static_cast<std::uint32_t>(text_size);
    Table* tables[2] = {&forms_, &parts_};
    for (std::size_t t = 0; t < 2; ++t) {
        tables[t]->blocks = u32_at(numbers, 8 + 12 * t);
        tables[t]->keys_size = u32_at(numbers, 12 + 12 * t);
        tables[t]->text_size = u32_at(numbers, 16 + 12 * t);
        tables[t]->start = body_start_ + static_cast<std::size_t>(starts[t]);
    }
    // Sized once, so references to groups stay valid. 1000 records give 1000 / 256 + 1 = 4 slots;
    // 512 give 3, the last never filled.
    groups_.resize(head_.records / group_size + 1);
    return head_;
}

std::size_t EnglishFile::text_start() const
{
    return numbers_start() + std::size_t{head_.records} * record_numbers + 4;
}

const EnglishFile::Group& EnglishFile::group(std::uint32_t number) const
{
    Group& g = groups_[number];
    if (g.read)
        return g;
    // Every record in file order, as '*' asks for them, takes the groups
    // one after the other: after two such, those that follow come in the
    // same two reads. A single word's records seldom span three groups.
    constexpr std::uint32_t groups_ahead = 16;
    // With groups 0 and 1 read, asking for 2 fetches up to group 17, and asking for 18 then
    // fetches up to 33.
    if (number > 1 && groups_[number - 1].read && groups_[number - 2].read)
        read_groups(number, groups_ahead);
    // A short read or a bad offset at the run's end fails the whole run, so this group is tried
    // again alone.
    if (!g.read)
        read_groups(number, 1);
    // Marks a failed read too: numbers then stays empty, numbers_of() returns null for the group's
    // records, and no later call reads it again.
    g.read = true;
    return g;
}

// The groups from first on, up to count of them, in one read of their
// numbers and one of their text; a group whose text does not lie within
// the run's is left, with those after it, unread.
void EnglishFile::read_groups(std::uint32_t first, std::uint32_t count) const
{
    std::uint32_t records = head_.records;
    std::uint32_t begin = first * group_size;
    if (begin >= records)
        return;
    std::uint32_t end = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(records, (std::uint64_t{first} + count) * group_size));
    // The extra 4 bytes are the offset after the last record read, which says where its text ends.
    // For 1000 records, first 2 and count 16 give begin 512, end 1000 and 488 * 12 + 4 = 5860
    // bytes.
    std::size_t length = std::size_t{end - begin} * record_numbers + 4;
    std::string numbers;
    file_.read(numbers_start() + std::size_t{begin} * record_numbers, length, numbers);
    if (numbers.size() != length)
        return;
    std::uint32_t from = u32_at(numbers, 0);
    std::uint32_t to = u32_at(numbers, length - 4);
    if (from > to || to > head_.text_size)
        return;
    std::string text;
    file_.read(text_start() + from, to - from, text);
    if (text.size() != to - from)
        return;
    for (std::uint32_t at = begin; at < end; at += group_size) {
        Group& g = groups_[at / group_size];
        std::uint32_t own_end = std::min(end, at + group_size);
        std::string_view own =
            std::string_view(numbers).substr(std::size_t{at - begin} * record_numbers,
                                             std::size_t{own_end - at} * record_numbers + 4);
        std::uint32_t own_from = u32_at(own, 0);
        std::uint32_t own_to = u32_at(own, own.size() - 4);
        // A group already read is kept as it is, since views returned by pieces() point into its
        // text.
        if (g.read || own_from < from || own_from > own_to || own_to > to)
            return;
        g.read = true;
        g.numbers.assign(own);
        g.text.assign(text, own_from - from, own_to - own_from);
        g.printable = printable_pieces(g.text);
    }
}

const char* EnglishFile::numbers_of(std::int32_t place, const Group*& in) const
{
    // Must come before groups_ is indexed, as it makes sure head() has run and sized the vector.
    // An untrusted file has 0 records, so every place ends here.
    if (place < 0 || static_cast<std::uint32_t>(place) >= (head_.read ? head_ : head()).records)
        return nullptr;
    auto at = static_cast<std::uint32_t>(place);
    Group& g = groups_[at / group_size];
    in = g.read ? &g : &group(at / group_size);
    if (in->numbers.empty())
        return nullptr;
    // At least 16 bytes stand from here on: the record's own 12 and the next offset, which
    // pieces() reads as well.
    return in->numbers.data() + std::size_t{at % group_size} * record_numbers;
}

std::uint32_t EnglishFile::weight(std::int32_t place) const
{
    const Group* g = nullptr;
    const char* numbers = numbers_of(place, g);
    return numbers == nullptr ? 0 : u32_at(std::string_view(numbers, record_numbers), 4);
}

std::uint32_t EnglishFile::earlier_senses(std::int32_t place) const
{
    const Group* g = nullptr;
    const char* numbers = numbers_of(place, g);
    return numbers == nullptr ? 0 : u32_at(std::string_view(numbers, record_numbers), 8);
}

std::string_view EnglishFile::pieces(std::int32_t place) const
{
    const Group* g = nullptr;
    const char* numbers = numbers_of(place, g);
    if (numbers == nullptr)
        return {};
    std::string_view both(numbers, record_numbers + 4);
    std::uint32_t from = u32_at(both, 0);
    std::uint32_t to = u32_at(both, record_numbers);
    // Most records have no pieces.
    if (from == to)
        return {};
    // Offsets count from the start of the whole text, while the group holds only its own share.
    // With a base of 5000, a record from 5040 to 5052 is the 12 bytes at 40.
    std::uint32_t base = u32_at(g->numbers, 0);
    // read_groups() checked only the group's first and last offsets, so those between are checked
    // here before the view is cut.
    if (from < base || from > to || to - base > g->text.size())
        return {};
    std::string_view text = std::string_view(g->text).substr(from - base, to - from);
    if (g->printable || printable_pieces(text))
        return text;
    return {};
}

std::optional<std::string_view> EnglishFile::line_of(Table& table, std::string_view key) const
{
    if (!head().trusted)
        return std::nullopt;
    std::size_t keys_at = (std::size_t{table.blocks} + 1) * 4;
    if (!table.read) {
        // Set first, so a failed read leaves keys empty and later look-ups find nothing without
        // reading again.
        table.read = true;
        file_.read(table.start, keys_at + table.keys_size, table.offsets_and_keys);
        if (table.offsets_and_keys.size() != keys_at + table.keys_size)
            return std::nullopt;
        std::string_view keys = std::string_view(table.offsets_and_keys).substr(keys_at);
        while (!keys.empty()) {
            std::size_t newline = keys.find('\n');
            if (newline == std::string_view::npos)
                break;
            // These views point into offsets_and_keys, which must not change once they are made.
            table.keys.push_back(keys.substr(0, newline));
            keys.remove_prefix(newline + 1);
        }
        // An unfinished key, a wrong count or keys out of order would mislead the search below, so
        // the whole table is given up.
        if (!keys.empty() || table.keys.size() != table.blocks || !std::is_sorted(table.keys.begin(), table.keys.end()))
            table.keys.clear();
    }
    // Finds the last block whose first key is not above key, the only one that can hold it. With
    // first keys a, go and run, house gives number 1.
    auto after = std::upper_bound(table.keys.begin(), table.keys.end(), key);
    if (after == table.keys.begin())
        return std::nullopt;
    auto number = static_cast<std::uint32_t>(after - table.keys.begin() - 1);
    std::uint32_t from = u32_at(table.offsets_and_keys, std::size_t{number} * 4);
    std::uint32_t to = u32_at(table.offsets_and_keys, std::size_t{number} * 4 + 4);
    if (from > to || to > table.text_size)
        return std::nullopt;
    // An empty block means none was read or the read failed, so the initial block_number 0 is not
    // taken for block 0.
    if (table.block.empty() || table.block_number != number) {
        file_.read(table.start + keys_at + table.keys_size + from, to - from, table.block);
        table.block_number = number;
        if (table.block.size() != to - from)
            table.block.clear();
    }
    return line_after_key(table.block, key);
}

// The view points into the table's one kept block, so it must be used or copied before the next
// call, which may load another block over it.
std::string_view EnglishFile::words_of(std::string_view form) const
{
    std::optional<std::string_view> rest = line_of(forms_, form);
    return rest && !rest->empty() ? rest->substr(1) : std::string_view();
}

std::optional<bool> EnglishFile::mainly_verb(std::string_view word) const
{
    std::optional<std::string_view> rest = line_of(parts_, word);
    // Only a TAB and one letter count; a rest of another length gives nothing.
    if (!rest || rest->size() != 2)
        return std::nullopt;
    return (*rest)[1] == 'v';
}

}  // namespace vt
