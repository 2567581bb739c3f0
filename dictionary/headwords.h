// Every record's headword, read from the raw lines without decoding their
// English parts: for a pass that compares a word with all of them, which a
// full decode of every record would make several times dearer.
#pragma once

#include "platform/file.h"
#include "dictionary/record.h"

#include <cstddef>
#include <cstdint>

#include <string_view>

namespace vt {

// One record line: its headword, the display form's Czech part up to its
// first colon, its place among the records (counted from 0 in file order,
// as the search counts them), and the raw bytes after the separator, read
// only on demand.
class HeadwordLine {
public:
    HeadwordLine(std::string_view headword, std::int32_t place, std::string_view english_raw)
        : headword_(headword), place_(place), english_raw_(english_raw) {}
    // A headword whose senses are counted already (the index's).
    HeadwordLine(std::string_view headword, std::int32_t place, int senses)
        : headword_(headword), place_(place), senses_(senses) {}

    std::string_view headword() const { return headword_; }
    std::int32_t place() const { return place_; }

    // The number of senses of the English part: each ';' code starts one
    // more. An empty English part has none.
    int senses() const;

private:
    std::string_view headword_;
    std::int32_t place_;
    std::string_view english_raw_;
    int senses_ = -1;
};

class HeadwordSink {
public:
    // Valid only during the call.
    virtual void headword(const HeadwordLine& line) = 0;
    // Headwords longer than this are of no use and not reported, and their
    // lines are decoded no further.
    virtual std::size_t longest() const { return record_size; }

protected:
    ~HeadwordSink() = default;
};

// Reads file from where it stands to its end and reports the headword of
// every record line that next_record would give a separated display form:
// not an empty line, not one without '>' or cut before it.
void scan_headwords(File& file, HeadwordSink& sink);

}  // namespace vt
