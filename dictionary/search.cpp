#include "dictionary/search.h"

#include "dictionary/byte_scan.h"
#include "dictionary/line_filter.h"
#include "dictionary/record_count.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace vt {

CzechResult czech_search(const char* word, const char* record)
{
    // Bytes rank as signed values here: 0x80-0xFF before 0x01-0x7F.
    signed char first = static_cast<signed char>(word[0]);
    if (first != '*' && first != '?' && static_cast<signed char>(record[0]) > first)
        return CzechResult::stop;

    for (std::size_t p = 0; p < record_size; ++p) {
        char w = word[p];
        char r = record[p];
        if (w == '*')
            return CzechResult::match;
        if (w == '\0')
            return r == ':' ? CzechResult::match : CzechResult::no_match;
        if (w == '?') {
            // Any character but a colon, the record's final newline too. Not
            // the zero byte: nothing stands after it, so a '?' there, or the
            // word's end after a '?' on the newline, does not match, and
            // nothing past either text is read.
            if (r == ':' || r == '\0')
                return CzechResult::no_match;
            continue;
        }
        if (r != w)
            return CzechResult::no_match;
    }
    return CzechResult::no_match;
}

bool english_search(const char* text, std::size_t length, const char* record)
{
    if (length == 0)
        return true;
    if (length == 1)
        return std::strchr(record, text[0]) != nullptr;
    // At most places the first two characters already differ, so they are
    // compared at once. The rest is compared up to its first difference,
    // at the latest the record's zero byte, which the text does not hold.
    std::uint16_t start;
    std::memcpy(&start, text, 2);
    for (const char* p = record; *p != '\0'; ++p) {
        std::uint16_t here;
        std::memcpy(&here, p, 2);
        if (here != start)
            continue;
        std::size_t k = 2;
        while (k < length && p[k] == text[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

namespace {

// One search over an open file: the record decoded last, and what it found.
// Every block the file reads, in either scan and inside a line however long,
// is passed on to the hits as a sign of the scan going on.
class FileSearch final : private ReadObserver {
public:
    FileSearch(File& file, Record& record, const char* word, int16_t wordlen, HitSink& hits,
               LookupCounts& counts)
        : file_(file), record_(record), word_(word), english_(word[0] == '\\'), text_(word + 1),
          text_length_(wordlen > 0 ? static_cast<std::size_t>(wordlen - 1) : 0), hits_(hits),
          counts_(counts)
    {
        file_.watch_reads(this);
    }
    ~FileSearch() { file_.watch_reads(nullptr); }
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    // Decodes the next record and searches it. False at the end of the file
    // and at the early stop.
    bool next()
    {
        if (!next_record(file_, record_))
            return false;
        bool hit;
        if (english_) {
            hit = english_search(text_, text_length_, record_);
        } else {
            CzechResult result = czech_search(word_, record_);
            if (result == CzechResult::stop)
                return false;
            hit = result == CzechResult::match;
        }
        if (hit) {
            hits_.hit(record_, counts_.totrecs);
            ++counts_.hits;
        }
        ++counts_.totrecs;
        return true;
    }

    void plain()
    {
        while (next()) {
        }
    }

    void fast();

private:
    void block_read() override { hits_.block_read(); }

    // Count the whole lines from the start of the buffered bytes that the
    // filter rules out; each returns where to decode next, or null at the
    // early stop.
    const unsigned char* pass_czech(const CzechFilter& filter, const unsigned char* line,
                                    const unsigned char* end);
    const unsigned char* pass_english(const EnglishFilter& filter, const unsigned char* from,
                                      const unsigned char* end);

    File& file_;
    Record& record_;
    const char* word_;
    bool english_;
    const char* text_;
    std::size_t text_length_;
    HitSink& hits_;
    LookupCounts& counts_;
};

const unsigned char* FileSearch::pass_czech(const CzechFilter& filter, const unsigned char* line,
                                            const unsigned char* end)
{
    ByteTest newline_test('\n');
    Places newlines(newline_test, line, end);
    for (const unsigned char* newline; (newline = newlines.next()) != nullptr; line = newline + 1) {
        if (newline == line)
            continue;  // an empty line is no record
        LineVerdict verdict = filter.judge(line);
        if (verdict == LineVerdict::stop)
            return nullptr;
        if (verdict == LineVerdict::decode)
            return line;
        ++counts_.totrecs;
    }
    return line;  // the line that goes on past the buffer, if any
}

const unsigned char* FileSearch::pass_english(const EnglishFilter& filter, const unsigned char* from,
                                              const unsigned char* end)
{
    const unsigned char* whole = end;  // just past the buffer's last newline
    while (whole != from && whole[-1] != '\n')
        --whole;
    const unsigned char* line = filter.next_candidate(from, whole);
    if (line == nullptr)
        line = whole;
    counts_.totrecs += static_cast<int32_t>(count_records(from, line));
    return line;
}

// The buffered bytes are taken line by line; a line the filter cannot rule
// out, and the line that runs past the buffer's end, go through next(). A
// word that leaves a filter nothing to rule out is scanned plainly.
void FileSearch::fast()
{
    std::optional<CzechFilter> czech;
    std::optional<EnglishFilter> english;
    if (english_) {
        english.emplace(text_, text_length_);
        if (!english->usable())
            return plain();
    } else {
        czech.emplace(word_);
        if (!czech->usable())
            return plain();
    }
    for (;;) {
        std::span<const unsigned char> bytes = file_.buffered();
        if (bytes.empty())
            return;
        const unsigned char* begin = bytes.data();
        const unsigned char* end = begin + bytes.size();
        const unsigned char* decode_at =
            english ? pass_english(*english, begin, end) : pass_czech(*czech, begin, end);
        if (decode_at == nullptr)
            return;
        file_.skip(static_cast<std::size_t>(decode_at - begin));
        if (decode_at != end && !next())
            return;
    }
}

}  // namespace

SearchOutcome search_dictionary(Files& files, const char* name, Record& record, const char* word,
                                int16_t wordlen, HitSink& hits, Scan scan)
{
    SearchOutcome outcome;
    File* file = open_dictionary(files, name);
    if (file == nullptr) {
        outcome.open_error = errno != 0 ? errno : ENOENT;
        return outcome;
    }
    outcome = search_file(*file, record, word, wordlen, hits, scan);
    files.fclose(file);
    return outcome;
}

SearchOutcome search_file(File& file, Record& record, const char* word, int16_t wordlen, HitSink& hits, Scan scan)
{
    SearchOutcome outcome;
    FileSearch search(file, record, word, wordlen, hits, outcome.counts);
    if (scan == Scan::fast)
        search.fast();
    else
        search.plain();
    outcome.read_error = file.read_error();
    return outcome;
}

}  // namespace vt
