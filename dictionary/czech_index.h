// The index written beside a dictionary (".idx"): what lets a Czech word
// with fixed first letters go straight to the records that can match it,
// and every headword by its length for the suggestions of a miss, so that
// neither reads the whole dictionary.
//
// After the side file's header line, 32-bit little-endian numbers:
//   records                 how many records the file holds
//   stop[256]               for each first byte b, the place of the first
//                           record whose display form starts with a byte
//                           greater than b (bytes signed, as the search
//                           ranks them): where the Czech search stops
//   samples, then samples times 16 bytes: the first 16 bytes (zeros after a
//                           shorter one) of every 256th key, so that a search
//                           reads a page or two of the keys, not one a step
//   keys, then keys times   place, byte offset of its line, start of its key
//   key text's length
//   headwords
//   by_length[record_size + 1]  the first headword of each length
//   headwords times         place of its first record, senses, start of text
//   headword text's length
// and then the key text and the headword text. A record's key is its
// display form up to its first colon (or its newline); the keys are in the
// order of their bytes, equal keys in file order. The headwords are the
// Czech parts that the suggestions compare, each once for each way it is
// spelled, ordered by length and then file order.
#pragma once

#include "dictionary/headwords.h"
#include "dictionary/read_at.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt {

inline constexpr std::string_view index_extension = ".idx";
inline constexpr std::string_view index_kind = "index";
inline constexpr std::size_t index_sample_every = 256;
inline constexpr std::size_t index_sample_size = 16;

// A record the index leads to.
struct IndexedRecord {
    std::int32_t place = 0;
    std::uint32_t offset = 0;
};

class CzechIndex {
public:
    // Reads the file's head (the stops, the samples, where each table
    // lies); a look-up then reads only the keys or the headwords it needs,
    // each table part in one read, never through a mapping that a file
    // cut short could turn into a fault.
    CzechIndex(ReadAt file, std::size_t body_start);

    // Whether the file changed in place since it was opened.
    bool changed() const { return file_.changed(); }

    // False when the file's tables do not fit its size; nothing else then
    // gives anything.
    bool usable() const { return usable_; }

    std::int32_t records() const { return static_cast<std::int32_t>(records_); }

    // The place where the Czech search of a word starting with first stops.
    std::int32_t stop_place(char first) const;

    // The records whose key starts with prefix and whose place is below
    // `below`, in file order.
    std::vector<IndexedRecord> starting_with(std::string_view prefix, std::int32_t below) const;

    // Asks the system to start reading the keys that starting_with(prefix)
    // reads first, so that from a cold cache they come with other reads.
    void will_need(std::string_view prefix) const;

    // Every headword of a length from shortest to longest, each length in
    // file order, to sink.
    void headwords(std::size_t shortest, std::size_t longest, HeadwordSink& sink) const;

private:
    // Some of the entries of a table (place, a number, start of its text),
    // read in one go with the text they lead to.
    struct Window {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::string entries;   // count entries, then the next one's text start
        std::string text;
        std::size_t text_start = 0;
        std::uint32_t number(std::uint32_t entry, std::size_t field) const;
        std::string_view text_of(std::uint32_t entry) const;
    };
    struct Table {
        std::uint32_t count = 0;
        std::size_t entries = 0;   // where the entries start in the body
        std::size_t text = 0;      // where the text starts in the body
        std::size_t text_length = 0;
    };

    std::string read(std::size_t at, std::size_t length) const;
    Window window(const Table& table, std::uint32_t first, std::uint32_t count) const;
    std::pair<std::uint32_t, std::uint32_t> keys_around(std::string_view prefix) const;
    std::uint32_t first_key_from(std::string_view prefix, Window& keys) const;

    ReadAt file_;
    std::size_t body_start_ = 0;
    bool usable_ = false;
    std::uint32_t records_ = 0;
    std::string head_;         // records, stops, the samples
    std::uint32_t samples_ = 0;
    std::string by_length_;    // the first headword of each length
    Table keys_;
    Table headwords_;
};

}  // namespace vt
