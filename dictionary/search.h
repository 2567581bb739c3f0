// The search itself: which records of the dictionary file match a search
// word, reported one by one to the caller, with the counts. It prints
// nothing, so the interactive look-up and the command-line front end share
// it: a Czech pattern laid over the start of each record (with ? and *,
// stopping early once the records' first bytes pass the word's), or, after
// a backslash, English text found anywhere.
#pragma once

#include "platform/file.h"
#include "dictionary/record.h"

#include <cstddef>
#include <cstdint>

namespace vt {

// Counts of one search. Wider than 16 bits so that a dictionary of more than
// 32,767 records is still counted right.
struct LookupCounts {
    int32_t hits = 0;
    int32_t totrecs = 0;
};

// What one search found. open_error is 0 when the file was opened, else the
// errno of the failed open (and the counts are 0). read_error is the errno
// of a read that failed and ended the scan early, the counts being those of
// the records read before it; 0 when the file was read to its end.
struct SearchOutcome {
    LookupCounts counts;
    int open_error = 0;
    int read_error = 0;
};

// Receives each hit, in file order: the record's display form, ending in its
// newline and a zero byte, valid only during the call, and its place in the
// file, counted from 0.
class HitSink {
public:
    virtual void hit(const char* record, int32_t place) = 0;
    // Called once for each block of the file read in while the search goes
    // on, whether hits come or not: a receiver that holds hits back can let
    // them out. Nothing by default.
    virtual void block_read() {}
    // Called before the records at these places are read, so that a
    // receiver can ask for what it will read of them. Nothing by default.
    virtual void will_read(int32_t /*place*/) {}

protected:
    ~HitSink() = default;
};

// How the file is scanned. Both give the same hits and counts: the plain
// scan decodes every record; the fast one only counts the lines that raw
// bytes show cannot match (dictionary/line_filter.h) and decodes the rest.
enum class Scan { fast, plain };

// Opens the dictionary file `name`, reads it record by record from its first
// byte, reports every hit to `hits` and closes it again, whichever way the
// scan ends. `word` is the lowered search word of `wordlen` characters.
SearchOutcome search_dictionary(Files& files, const char* name, Record& record, const char* word,
                                int16_t wordlen, HitSink& hits, Scan scan = Scan::fast);

// The same search of an open dictionary file, read from where it stands:
// the places of the hits are counted from there. The outcome's open_error
// is 0.
SearchOutcome search_file(File& file, Record& record, const char* word, int16_t wordlen, HitSink& hits,
                          Scan scan = Scan::fast);

enum class CzechResult { match, no_match, stop };

// The Czech search of one record in display form.
CzechResult czech_search(const char* word, const char* record);

// The English search of one record: text (of length, possibly zero) occurs
// anywhere in the record.
bool english_search(const char* text, std::size_t length, const char* record);

}  // namespace vt
