// The file beside a dictionary that the English search by whole words and
// verbatrove-lookup's lines read (".eng", side_file_format.h): for each
// record, by its place in file order, how common its headword is, and the
// pieces of its English part as the source spells them (the headwords its
// pointers name, FreeDict's Czech notes, the list's aspect partners); and
// the English words' inflected forms.
#pragma once

#include "dictionary/read_at.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// After the header, eight 32-bit little-endian numbers: the records N and
// the size of their pieces' text T; then for each of two tables of lines,
// the English forms and the words' parts of speech, its blocks B, the size
// of their keys K and the size of its text S. Then for each record the
// offset of its pieces in that text, its weight and the senses its entry
// gave in the records before it, and T after the last; the pieces' text
// (side_file_format.h, SpelledPiece); then each table: B + 1 offsets of
// its blocks in its text, each block a run of whole lines; each block's
// first key and a newline; its text, one line a key in the order of their
// bytes, a TAB and what follows. The forms: an English form (lowered),
// then a TAB before each word it is a form of ("went<TAB>go"). The parts:
// an English word, a TAB and "v" where it is more often a verb than not,
// else "n" ("fish<TAB>n").
//
// Nothing is read at open, which a Czech look-up without side file text
// would pay for; a record is read with the 255 around it (their numbers
// and their text, in two reads) when one of them is first asked for, and
// their text checked once for printable UTF-8; a key reads its table's
// blocks once, then its block.
class EnglishFile {
public:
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

    // The record's pieces as spelled (side_file_format.h, SpelledPiece),
    // each printable UTF-8; empty when it has none or the file does not
    // know it.
    std::string_view pieces(std::int32_t place) const;

    // The English words form (lowered ASCII) is an inflected form of, a TAB
    // between two ("go" for went); empty when it is none.
    std::string_view words_of(std::string_view form) const;

    // Whether the English word (lowered ASCII) is more often a verb than
    // not: nothing where the file does not say.
    std::optional<bool> mainly_verb(std::string_view word) const;

private:
    struct Group {
        bool read = false;
        bool printable = false;  // all its pieces; else each record's is checked alone
        std::string numbers;     // three a record, and the next record's offset
        std::string text;
    };
    // A table of lines sorted by their keys, in blocks.
    struct Table {
        std::uint32_t blocks = 0;
        std::uint32_t keys_size = 0;
        std::uint32_t text_size = 0;
        std::size_t start = 0;  // of its offsets in the file
        bool read = false;
        std::string offsets_and_keys;
        std::vector<std::string_view> keys;
        std::string block;  // the last block read
        std::uint32_t block_number = 0;
    };
    struct Head {
        bool read = false;
        bool trusted = false;  // its numbers fit the file
        std::uint32_t records = 0;
        std::uint32_t text_size = 0;
    };

    const Head& head() const;
    const Group& group(std::uint32_t number) const;
    void read_groups(std::uint32_t first, std::uint32_t count) const;
    std::size_t numbers_start() const { return body_start_ + 32; }
    std::size_t text_start() const;
    // The record's three numbers (offset, weight, senses before) in its
    // group; null when the file does not know it.
    const char* numbers_of(std::int32_t place, const Group*& in) const;
    // What follows key and a TAB on its line of the table; nothing when no
    // line has that key.
    std::optional<std::string_view> line_of(Table& table, std::string_view key) const;

    ReadAt file_;
    std::size_t body_start_;
    mutable Head head_;
    mutable std::vector<Group> groups_;
    mutable Table forms_;
    mutable Table parts_;
};

}  // namespace vt
