// One look-up of verbatrove-lookup: the word's look-up in the shared core
// (dictionary/word_look_up.h), its hits and counts written in the format
// the options ask for.
#pragma once

#include "platform/file.h"
#include "dictionary/record.h"
#include "dictionary/search.h"
#include "dictionary/side_files.h"
#include "dictionary/word.h"
#include "lookup/options.h"
#include "lookup/output.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt::lookup {

enum class WordStatus {
    hit,        // at least one record matched
    no_hit,
    no_dictionary,   // the file could not be opened or read: the message is written
    output_failed,   // writing the output failed
};

// One word's outcome, with the errno of the write that failed.
struct WordResult {
    WordStatus status;
    int write_error = 0;   // with output_failed
};

class WordLookUp {
public:
    // headed: several words, so each word's output names it. The dictionary
    // is the file `dictionary` in files, side the files beside it;
    // where_looked, when not empty, is added to the message for a file that
    // is not there. Scan::plain takes every word the reference way: each
    // record decoded and searched, and a word that matches every record not
    // listed a block at a time (every_record.h).
    WordLookUp(Files& files, const char* dictionary, SideFiles& side, const Options& options,
               bool headed, Output& out, Output& err, std::string_view where_looked = {},
               Scan scan = Scan::fast);

    // Looks up word, writes what it found and flushes it: its own hits,
    // then the entries of each headword it is a form of. When the file
    // cannot be opened nothing of this word goes to out.
    WordResult look_up(const Word& word);

private:
    std::vector<std::string> near_headwords(File& file, const Word& word);

    Files& files_;
    const char* dictionary_;
    SideFiles& side_;
    const Options& options_;
    bool headed_;
    Output& out_;
    Output& err_;
    std::string_view where_looked_;
    Scan scan_;
    Record record_ = {};
};

// "verbatrove-lookup: " and message, on a line of err, written out at once.
void report_error(Output& err, std::string_view message);

}  // namespace vt::lookup
