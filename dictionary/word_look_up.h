// One word's look-up, the same for both front ends: the search of the
// dictionary, then, for a Czech word that the forms file knows as a form of
// other headwords, each such headword's own records. Every hit goes to one
// receiver with what it needs to show it; the front ends only write.
#pragma once

#include "platform/file.h"
#include "dictionary/record.h"
#include "dictionary/form_headwords.h"
#include "dictionary/indexed_search.h"
#include "dictionary/side_files.h"
#include "dictionary/word.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vt {

// The dictionary file opened for one word, closed when this goes: the
// search and everything after it read the one open file.
class OpenDictionary {
public:
    // With side, brings those side files in step with the file opened
    // (follow_dictionary) before anything reads them.
    OpenDictionary(Files& files, const char* name, SideFiles* side = nullptr);
    ~OpenDictionary();
    OpenDictionary(const OpenDictionary&) = delete;
    OpenDictionary& operator=(const OpenDictionary&) = delete;

    // Null when the file did not open; open_error() then says why.
    File* file() const { return file_; }
    int open_error() const { return open_error_; }

private:
    Files& files_;
    File* file_;
    int open_error_ = 0;
};

struct WordHit {
    const char* record;         // the display form, newline and zero byte; valid during the call
    std::int32_t place;         // counted from 0 in file order
    std::string_view spelled;   // the Czech part as spelled (printable UTF-8); empty: as shown
    const HeadwordOfForm* group;   // null for the word's own hits, else the headword it is a form of
};

class WordSink {
public:
    virtual void hit(const WordHit& hit) = 0;

protected:
    ~WordSink() = default;
};

// A headword the word is a form of, and its group's counts: its own records
// as hits; the records searched, or 0 when they were read from their place.
struct GroupOutcome {
    HeadwordOfForm of;
    LookupCounts counts;
};

struct WordOutcome {
    SearchOutcome own;
    // In the forms file's order. After a failed open or read they are
    // listed and not read: their counts are 0.
    std::vector<GroupOutcome> groups;
};

struct LookUpSettings {
    bool forms = true;   // false: the word's own hits only
    Scan scan = Scan::fast;
    ReadObserver* reads = nullptr;   // told of each block the word's own search reads
};

// Looks word up in dictionary, read from its start wherever an earlier
// look-up of the same open left it: its own hits in file order, then, for
// a Czech word without ? and * and with side's forms file, each group's
// hits. A word typed (not from the prompt) has its own hits spelled as
// typed first; typed with accents, its own hits spelled otherwise come
// after the groups, whose forms are spelled as typed.
// side must be the one dictionary was opened with.
WordOutcome look_up_word(OpenDictionary& dictionary, Record& record, const SideFiles* side, const Word& word,
                         WordSink& sink, const LookUpSettings& settings = {});

}  // namespace vt
