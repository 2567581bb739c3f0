/*
 * Answers prefix look-ups and listings by length from an index on disk, holding only its head and
 * its table of lengths in memory. The constructor works out where the parts lie and marks the
 * index usable once they fit the file's size. A prefix look-up narrows the keys to a span between
 * samples, reads that span as a window, searches it, walks on from the first match and sorts the
 * finds by place. The headword listing turns two lengths into a run of entries and reads it window
 * by window.
 */
#include "dictionary/czech_index.h"

#include "dictionary/record.h"
#include "dictionary/side_file_format.h"

#include <algorithm>
#include <cstring>

namespace vt {

namespace {

constexpr std::size_t word = 4;
constexpr std::size_t stop_count = 256;
constexpr std::size_t length_count = record_size + 1;
constexpr std::size_t entry_size = 3 * word;

}  // namespace

CzechIndex::CzechIndex(ReadAt file, std::size_t body_start) : file_(std::move(file)), body_start_(body_start)
{
    // Sizes are unsigned, so a file shorter than body_start_ would wrap the subtraction below to a
    // huge size.
    if (file_.size() < body_start_)
        return;
    const std::size_t size = file_.size() - body_start_;
    // Each part is checked against the size before the next is looked for,
    // so that no number read leads outside the file.
    auto fits = [&](std::size_t at, std::size_t length) { return at <= size && length <= size - at; };
    // The record count, 256 stops and the sample count: 258 words, 1032 bytes.
    const std::size_t sample_text = (1 + stop_count + 1) * word;
    if (!fits(0, sample_text))
        return;
    std::string start = read(0, sample_text);
    if (start.size() != sample_text)
        return;
    samples_ = u32_at(start, (1 + stop_count) * word);
    if (!fits(sample_text, std::size_t{samples_} * index_sample_size + word))
        return;
    // One word more than the samples is read, the key count, which ends head_. As head_ starts at
    // the body's start, its length is also where the key entries begin.
    head_ = start + read(sample_text, std::size_t{samples_} * index_sample_size + word);
    if (head_.size() != sample_text + std::size_t{samples_} * index_sample_size + word)
        return;
    records_ = u32_at(head_, 0);
    keys_.count = u32_at(head_, head_.size() - word);
    keys_.entries = head_.size();
    // The sample count must be the key count over 256, rounded up: 513 keys need (513 + 255) / 256
    // = 3. keys_around turns sample numbers into key numbers on the strength of this.
    if (samples_ != (std::size_t{keys_.count} + index_sample_every - 1) / index_sample_every ||
        !fits(keys_.entries, std::size_t{keys_.count} * entry_size + 2 * word + length_count * word))
        return;
    std::string counts = read(keys_.entries + std::size_t{keys_.count} * entry_size, 2 * word);
    by_length_ = read(keys_.entries + std::size_t{keys_.count} * entry_size + 2 * word, length_count * word);
    if (counts.size() != 2 * word || by_length_.size() != length_count * word)
        return;
    keys_.text_length = u32_at(counts, 0);
    headwords_.count = u32_at(counts, word);
    headwords_.entries = keys_.entries + std::size_t{keys_.count} * entry_size + 2 * word + length_count * word;
    if (!fits(headwords_.entries, std::size_t{headwords_.count} * entry_size + word))
        return;
    std::string length = read(headwords_.entries + std::size_t{headwords_.count} * entry_size, word);
    if (length.size() != word)
        return;
    headwords_.text_length = u32_at(length, 0);
    keys_.text = headwords_.entries + std::size_t{headwords_.count} * entry_size + word;
    headwords_.text = keys_.text + keys_.text_length;
    // The order matters: once the key text is known to fit, headwords_.text is at most size and
    // the subtraction cannot wrap. The headword text must end exactly where the body does.
    if (!fits(keys_.text, keys_.text_length) || headwords_.text_length != size - headwords_.text)
        return;
    usable_ = true;
}

// The result can be shorter than length, so callers compare its size before they use it.
std::string CzechIndex::read(std::size_t at, std::size_t length) const
{
    std::string bytes;
    file_.read(body_start_ + at, length, bytes);
    return bytes;
}

// entry counts from the table's start, not the window's: in a window whose first is 512, field 1
// of entry 514 lies at byte 2 * 12 + 4 = 28.
std::uint32_t CzechIndex::Window::number(std::uint32_t entry, std::size_t field) const
{
    return u32_at(entries, std::size_t{entry - first} * entry_size + field * word);
}

// The view points into this window's text and is good only until the window is replaced or
// destroyed. Offsets that run backwards or leave the window's text give an empty view.
std::string_view CzechIndex::Window::text_of(std::uint32_t entry) const
{
    // After the last entry window() puts where its text ends.
    std::size_t from = number(entry, 2);
    std::size_t to = entry + 1 < first + count ? number(entry + 1, 2) : u32_at(entries, std::size_t{count} * entry_size);
    if (from < text_start || from > to || to - text_start > text.size())
        return {};
    return std::string_view(text).substr(from - text_start, to - from);
}

CzechIndex::Window CzechIndex::window(const Table& table, std::uint32_t first, std::uint32_t count) const
{
    Window w;
    if (first >= table.count)
        return w;
    count = std::min(count, table.count - first);
    // The next entry too, for where the last one's text ends; the table's
    // last ends where the text does.
    const bool more = first + count < table.count;
    const std::size_t length = (std::size_t{count} + (more ? 1 : 0)) * entry_size;
    w.entries = read(table.entries + std::size_t{first} * entry_size, length);
    // count is still 0 here, which is how callers recognise a failed read.
    if (w.entries.size() != length)
        return w;
    std::size_t end = more ? u32_at(w.entries, std::size_t{count} * entry_size + 2 * word) : table.text_length;
    // The extra entry was read only for its text start; it gives way to that one number, low byte
    // first as in the file, so that text_of finds the last entry's end in the same place for each
    // window.
    w.entries.resize(std::size_t{count} * entry_size);
    for (int shift = 0; shift < 32; shift += 8)
        w.entries += static_cast<char>((end >> shift) & 0xFF);
    w.first = first;
    w.count = count;
    w.text_start = u32_at(w.entries, 2 * word);
    if (w.text_start > end || end > table.text_length)
        return Window{};
    w.text = read(table.text + w.text_start, end - w.text_start);
    if (w.text.size() != end - w.text_start)
        return Window{};
    return w;
}

std::int32_t CzechIndex::stop_place(char first) const
{
    if (!usable_)
        return 0;
    // The cast keeps bytes from 128 up from becoming negative indexes: 0xC8 reads word 1 + 200.
    // The stop is capped at the record count.
    return static_cast<std::int32_t>(
        std::min(u32_at(head_, (1 + static_cast<unsigned char>(first)) * word), records_));
}

// The keys between two samples where the first key not below prefix lies:
// a sample below the prefix's own first bytes is below the prefix, one
// above them above it.
std::pair<std::uint32_t, std::uint32_t> CzechIndex::keys_around(std::string_view prefix) const
{
    // Zeros fill up a short prefix just as they fill up a short sample, so the two compare byte
    // for byte.
    char padded[index_sample_size] = {};
    std::memcpy(padded, prefix.data(), std::min(prefix.size(), index_sample_size));
    std::string_view wanted(padded, index_sample_size);
    const std::size_t samples_at = (1 + stop_count + 1) * word;
    auto sample = [&](std::uint32_t i) {
        return std::string_view(head_).substr(samples_at + std::size_t{i} * index_sample_size, index_sample_size);
    };
    std::uint32_t below = 0;   // samples before this one are below the prefix
    std::uint32_t high = samples_;
    while (below < high) {
        std::uint32_t middle = below + (high - below) / 2;
        if (sample(middle) < wanted)
            below = middle + 1;
        else
            high = middle;
    }
    // Samples equal to the prefix's first 16 bytes do not settle on which side of it their keys
    // lie, so a second search passes over them and the span takes them in.
    std::uint32_t above = below;   // the first sample above the prefix's bytes
    high = samples_;
    while (above < high) {
        std::uint32_t middle = above + (high - above) / 2;
        if (sample(middle) <= wanted)
            above = middle + 1;
        else
            high = middle;
    }
    // The key sought may follow the last sample below the prefix, so the span starts at that
    // sample. With 1000 keys, below = 2 and above = 4, it runs from 256 to min(1000, 1024) = 1000.
    auto low = static_cast<std::uint32_t>(below == 0 ? 0 : (std::size_t{below} - 1) * index_sample_every);
    auto end = static_cast<std::uint32_t>(std::min<std::size_t>(keys_.count, std::size_t{above} * index_sample_every));
    return {low, end};
}

void CzechIndex::will_need(std::string_view prefix) const
{
    if (!usable_)
        return;
    auto [low, end] = keys_around(prefix);
    // The extra entry matches the one window() reads past its last for the end of the text.
    if (low < end)
        file_.will_need(body_start_ + keys_.entries + std::size_t{low} * entry_size,
                        (std::size_t{end - low} + 1) * entry_size);
}

// The first key not below prefix, found among the samples first, so that
// only the keys between two samples are read, into keys.
std::uint32_t CzechIndex::first_key_from(std::string_view prefix, Window& keys) const
{
    auto [low, end] = keys_around(prefix);
    keys = window(keys_, low, end - low);
    // A failed read gives the key count, so the loop in starting_with does not run.
    if (keys.count != end - low)
        return keys_.count;
    while (low < end) {
        std::uint32_t middle = low + (end - low) / 2;
        if (keys.text_of(middle) < prefix)
            low = middle + 1;
        else
            end = middle;
    }
    return low;
}

std::vector<IndexedRecord> CzechIndex::starting_with(std::string_view prefix, std::int32_t below) const
{
    std::vector<IndexedRecord> found;
    if (!usable_)
        return found;
    Window keys;
    // Keys are in byte order, so the matches stand together and the first key without the prefix
    // ends the walk. It may run past the first window, which is then replaced by the next 256
    // keys.
    for (std::uint32_t entry = first_key_from(prefix, keys); entry < keys_.count; ++entry) {
        if (entry >= keys.first + keys.count) {
            keys = window(keys_, entry, static_cast<std::uint32_t>(index_sample_every));
            if (keys.count == 0)
                break;
        }
        if (!keys.text_of(entry).starts_with(prefix))
            break;
        std::uint32_t place = keys.number(entry, 0);
        if (place < records_ && static_cast<std::int32_t>(place) < below)
            found.push_back({static_cast<std::int32_t>(place), keys.number(entry, 1)});
    }
    // The matches came in key order; callers are promised file order.
    std::sort(found.begin(), found.end(),
              [](const IndexedRecord& a, const IndexedRecord& b) { return a.place < b.place; });
    return found;
}

void CzechIndex::headwords(std::size_t shortest, std::size_t longest, HeadwordSink& sink) const
{
    if (!usable_ || shortest > longest)
        return;
    // The run's end is read from the slot after longest, so longest may be at most the last slot
    // but one.
    longest = std::min(longest, length_count - 2);
    if (shortest > longest)
        return;
    // Lengths 3 to 5 run from by_length_[3] up to, but not including, by_length_[6].
    std::uint32_t from = std::min(u32_at(by_length_, shortest * word), headwords_.count);
    std::uint32_t to = std::min(u32_at(by_length_, (longest + 1) * word), headwords_.count);
    // In windows of a few thousand, so that memory stays small whatever
    // the dictionary's size.
    constexpr std::uint32_t per_read = 4096;
    for (std::uint32_t first = from; first < to; first += per_read) {
        Window part = window(headwords_, first, std::min(per_read, to - first));
        // A window holds all the entries asked for or none, so the fixed step skips nothing. After
        // a failed read the listing ends early, with the earlier headwords already passed to sink.
        if (part.count == 0)
            return;
        for (std::uint32_t entry = first; entry < first + part.count; ++entry)
            sink.headword(HeadwordLine(part.text_of(entry), static_cast<std::int32_t>(part.number(entry, 0)),
                                       static_cast<int>(part.number(entry, 1))));
    }
}

}  // namespace vt
