#include "dictionary/indexed_search.h"

#include <fcntl.h>

#include <cerrno>

namespace vt {

namespace {

// Passes each block the file reads on to the hits, as the scan does.
class ReadsToHits final : public ReadObserver {
public:
    ReadsToHits(File& file, HitSink& hits) : file_(file), hits_(hits) { file_.watch_reads(this); }
    ~ReadsToHits() { file_.watch_reads(nullptr); }
    ReadsToHits(const ReadsToHits&) = delete;
    ReadsToHits& operator=(const ReadsToHits&) = delete;

private:
    void block_read() override { hits_.block_read(); }

    File& file_;
    HitSink& hits_;
};

// From a cold cache the records' pages, and what the hits will read of
// them, come from the disk together, not one after another as each is
// read. A few are enough: a record that follows another is read straight
// on, and a long list is mostly such.
void will_need_records(const File& file, const std::vector<IndexedRecord>& records, HitSink& hits)
{
    constexpr std::size_t hinted_at_most = 32;
    constexpr off_t page = 4096;
    std::size_t hinted = 0;
    std::int32_t next = -1;
    for (const IndexedRecord& at : records) {
        if (hinted == hinted_at_most)
            break;
        if (at.place != next) {
            ::posix_fadvise(file.descriptor(), static_cast<off_t>(at.offset), page, POSIX_FADV_WILLNEED);
            hits.will_read(at.place);
            ++hinted;
        }
        next = at.place + 1;
    }
}

// Reads each record from its line's start, or straight on from the record
// before when it follows that one.
int read_records(File& file, const std::vector<IndexedRecord>& records, Record& record, const char* word,
                 HitSink& hits, LookupCounts& counts)
{
    will_need_records(file, records, hits);
    ReadsToHits reads(file, hits);
    std::int32_t next = -1;
    for (const IndexedRecord& at : records) {
        if (at.place != next && !file.seek(at.offset))
            return errno != 0 ? errno : EIO;
        if (!next_record(file, record))
            return file.read_error() != 0 ? file.read_error() : EIO;
        next = at.place + 1;
        if (czech_search(word, record) == CzechResult::match) {
            hits.hit(record, at.place);
            ++counts.hits;
        }
    }
    return file.read_error();
}

}  // namespace

std::optional<std::string_view> indexed_prefix(const char* word, int16_t wordlen)
{
    if (wordlen <= 0 || word[0] == '\\' || word[0] == '?' || word[0] == '*')
        return std::nullopt;
    std::string_view text(word, static_cast<std::size_t>(wordlen));
    std::string_view prefix = text.substr(0, text.find_first_of("?*"));
    if (prefix.find(':') != std::string_view::npos || prefix.find('\0') != std::string_view::npos)
        return std::nullopt;
    return prefix;
}

std::optional<SearchOutcome> search_index(File& file, const CzechIndex& index, Record& record, const char* word,
                                          int16_t wordlen, HitSink& hits)
{
    std::optional<std::string_view> prefix = indexed_prefix(word, wordlen);
    if (!prefix || !index.usable())
        return std::nullopt;
    SearchOutcome outcome;
    std::int32_t stop = index.stop_place(word[0]);
    outcome.read_error = read_records(file, index.starting_with(*prefix, stop), record, word, hits, outcome.counts);
    if (outcome.read_error == 0)
        outcome.counts.totrecs = stop;
    return outcome;
}

SearchOutcome search_file(File& file, const CzechIndex* index, Record& record, const char* word, int16_t wordlen,
                          HitSink& hits, Scan scan)
{
    if (index != nullptr)
        if (std::optional<SearchOutcome> outcome = search_index(file, *index, record, word, wordlen, hits))
            return *outcome;
    return search_file(file, record, word, wordlen, hits, scan);
}

}  // namespace vt
