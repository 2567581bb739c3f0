// The file beside a dictionary that the English search by whole words reads
// (".eng", side_file_format.h): for each record, by its place in file order, how
// common its headword is, and the headwords its pointers name, as spelled;
// and the English words' inflected forms.
#pragma once

#include "dictionary/read_at.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// After the header, the number of records N, then N weights, N counts of
// the senses its entry gave in the records before it, then N + 1 offsets
// into the text that follows, each a 32-bit little-endian number.
// Record i's pointers name the headwords from offset i to offset i + 1, in
// UTF-8, a TAB between two. After the last offset's text, one line an
// English form in the order of their bytes: the form (lowered), then a TAB
// before each word it is a form of ("went<TAB>go"). After an empty line,
// one line an English word in the order of their bytes, a TAB and "v" where
// it is more often a verb than not, else "n" ("fish<TAB>n").
class EnglishFile {
public:
    // Reads the file whole at its first use, not at open, which a Czech
    // look-up would pay for: a copy cannot be cut short under its reader.
    EnglishFile(ReadAt file, std::size_t body_start);

    // Whether the file changed in place since it was opened.
    bool changed() const { return file_.changed(); }

    // How many of the dictionary's forms point to the record's headword:
    // the source list gives forms for its commonest words. 0 for a record
    // the file does not know.
    std::uint32_t weight(std::int32_t place) const;

    // How many senses the record's entry gave in its records before this
    // one: 0 for an entry's first record, or a record the file does not
    // know. "street" in an entry's second record is not its first sense.
    std::uint32_t earlier_senses(std::int32_t place) const;

    // The headwords the record's pointers name, as spelled, a TAB between
    // two; empty when it has none or the file does not know it.
    std::string_view pointed(std::int32_t place) const;

    // The English words form (lowered ASCII) is an inflected form of, a TAB
    // between two ("go" for went); empty when it is none.
    std::string_view words_of(std::string_view form) const;

    // Whether the English word (lowered ASCII) is more often a verb than
    // not: nothing where the file does not say.
    std::optional<bool> mainly_verb(std::string_view word) const;

private:
    void load() const;

    ReadAt file_;
    std::size_t body_start_;
    mutable bool loaded_ = false;
    mutable std::string bytes_;
    mutable std::string_view body_;
    mutable std::uint32_t records_ = 0;
    mutable std::string_view forms_;
    mutable std::string_view parts_;
};

}  // namespace vt
