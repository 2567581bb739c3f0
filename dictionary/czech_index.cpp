#include "dictionary/czech_index.h"

#include "dictionary/record.h"

#include <algorithm>
#include <cstring>

namespace vt {

namespace {

constexpr std::size_t word = 4;
constexpr std::size_t stop_count = 256;
constexpr std::size_t length_count = record_size + 1;

}  // namespace

CzechIndex::CzechIndex(ReadAt file, std::size_t body_start)
    : map_(file.release()), body_(map_.bytes().substr(std::min(body_start, map_.bytes().size())))
{
    // Each table is checked against the size before the next is looked
    // for, so that no number read leads outside the file.
    auto fits = [&](std::size_t at, std::size_t words) {
        return at <= body_.size() && words <= (body_.size() - at) / word;
    };
    std::size_t at = 0;
    if (!fits(at, 1 + stop_count + 1))
        return;
    records_ = number(at);
    stops_ = at + word;
    samples_ = number(stops_ + stop_count * word);
    sample_text_ = stops_ + (stop_count + 1) * word;
    constexpr std::size_t sample_words = index_sample_size / word;
    if (!fits(sample_text_, std::size_t{samples_} * sample_words + 1))
        return;
    std::size_t keys_at = sample_text_ + std::size_t{samples_} * index_sample_size;
    keys_ = number(keys_at);
    key_entries_ = keys_at + word;
    if (samples_ != (std::size_t{keys_} + index_sample_every - 1) / index_sample_every)
        return;
    if (!fits(key_entries_, std::size_t{keys_} * 3 + 2))
        return;
    std::size_t key_text_length = number(key_entries_ + std::size_t{keys_} * 3 * word);
    headwords_ = number(key_entries_ + (std::size_t{keys_} * 3 + 1) * word);
    by_length_ = key_entries_ + (std::size_t{keys_} * 3 + 2) * word;
    headword_entries_ = by_length_ + length_count * word;
    if (!fits(by_length_, length_count + std::size_t{headwords_} * 3 + 1))
        return;
    std::size_t headword_text_length = number(headword_entries_ + std::size_t{headwords_} * 3 * word);
    std::size_t texts = headword_entries_ + (std::size_t{headwords_} * 3 + 1) * word;
    if (texts > body_.size() || key_text_length > body_.size() - texts ||
        headword_text_length != body_.size() - texts - key_text_length)
        return;
    key_text_ = body_.substr(texts, key_text_length);
    headword_text_ = body_.substr(texts + key_text_length);
    usable_ = true;
}

std::uint32_t CzechIndex::number(std::size_t at) const
{
    std::uint32_t value = 0;
    for (std::size_t i = word; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(body_[at + i]);
    return value;
}

std::int32_t CzechIndex::stop_place(char first) const
{
    if (!usable_)
        return 0;
    return static_cast<std::int32_t>(
        std::min(number(stops_ + static_cast<unsigned char>(first) * word), records_));
}

std::string_view CzechIndex::key(std::uint32_t entry) const
{
    std::size_t from = number(key_entries_ + (std::size_t{entry} * 3 + 2) * word);
    std::size_t to = entry + 1 < keys_ ? number(key_entries_ + (std::size_t{entry + 1} * 3 + 2) * word)
                                       : key_text_.size();
    if (from > to || to > key_text_.size())
        return {};
    return key_text_.substr(from, to - from);
}

// The first key not below prefix, found among the samples first: a sample
// below the prefix's own first bytes is below the prefix, one above them
// above it, so that only the keys between two samples are read.
std::uint32_t CzechIndex::first_key_from(std::string_view prefix) const
{
    char padded[index_sample_size] = {};
    std::memcpy(padded, prefix.data(), std::min(prefix.size(), index_sample_size));
    std::string_view wanted(padded, index_sample_size);
    auto sample = [&](std::uint32_t i) { return body_.substr(sample_text_ + std::size_t{i} * index_sample_size, index_sample_size); };
    std::uint32_t below = 0;   // samples before this one are below the prefix
    std::uint32_t high = samples_;
    while (below < high) {
        std::uint32_t middle = below + (high - below) / 2;
        if (sample(middle) < wanted)
            below = middle + 1;
        else
            high = middle;
    }
    std::uint32_t above = below;   // the first sample above the prefix's bytes
    high = samples_;
    while (above < high) {
        std::uint32_t middle = above + (high - above) / 2;
        if (sample(middle) <= wanted)
            above = middle + 1;
        else
            high = middle;
    }
    std::uint32_t low = below == 0 ? 0 : static_cast<std::uint32_t>((below - 1) * index_sample_every);
    std::uint32_t end = std::min<std::uint32_t>(keys_, static_cast<std::uint32_t>(std::size_t{above} * index_sample_every));
    while (low < end) {
        std::uint32_t middle = low + (end - low) / 2;
        if (key(middle) < prefix)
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
    for (std::uint32_t entry = first_key_from(prefix); entry < keys_ && key(entry).starts_with(prefix); ++entry) {
        std::size_t at = key_entries_ + std::size_t{entry} * 3 * word;
        std::uint32_t place = number(at);
        if (place < records_ && static_cast<std::int32_t>(place) < below)
            found.push_back({static_cast<std::int32_t>(place), number(at + word)});
    }
    std::sort(found.begin(), found.end(),
              [](const IndexedRecord& a, const IndexedRecord& b) { return a.place < b.place; });
    return found;
}

void CzechIndex::headwords(std::size_t shortest, std::size_t longest, HeadwordSink& sink) const
{
    if (!usable_ || shortest > longest)
        return;
    longest = std::min(longest, length_count - 2);
    if (shortest > longest)
        return;
    std::uint32_t from = std::min(number(by_length_ + shortest * word), headwords_);
    std::uint32_t to = std::min(number(by_length_ + (longest + 1) * word), headwords_);
    for (std::uint32_t entry = from; entry < to; ++entry) {
        std::size_t at = headword_entries_ + std::size_t{entry} * 3 * word;
        std::size_t text_from = number(at + 2 * word);
        std::size_t text_to = entry + 1 < headwords_ ? number(at + 5 * word) : headword_text_.size();
        if (text_from > text_to || text_to > headword_text_.size())
            continue;
        sink.headword(HeadwordLine(headword_text_.substr(text_from, text_to - text_from),
                                   static_cast<std::int32_t>(number(at)), static_cast<int>(number(at + word))));
    }
}

}  // namespace vt
