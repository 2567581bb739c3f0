// The record lines of a read block decoded one after another straight from
// the block, for a reader that takes every record. One scan of the block
// finds the bytes that are no plain character (byte_scan.h), so a line
// costs its few codes rather than a compare of each of its chunks, and
// nothing is copied twice.
//
// Only the common lines are decoded here: a plain lead, a '>' that
// separates the Czech part, no colon before it, no NUL, control or byte
// above 0x7E, and a display form that fits a record uncut. For these the
// display form is the one next_record gives, and it shows as it stands. Every
// other line, and the line that runs past the block, is left to next_record.
#pragma once

#include "dictionary/record.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vt {

// The bytes PlainLines stops at: the codes, '>', ':', the newline, NUL,
// controls and bytes above 0x7E, and a few plain ones that share their
// ranges (digits, '$', '&', '\'', '?', ']', '^'), which stand for
// themselves. The bits of 64 bytes at once, bit i for base[i].
std::uint64_t special_bytes64(const unsigned char* base);
bool special_byte(unsigned char byte);

// One line decoded: its display form as next_record leaves it in a record,
// the newline and a zero byte after it, valid until the next line; sixteen
// bytes past the record's may be read.
struct PlainLine {
    const char* record;
    std::size_t length;   // the display form's, without the newline
    std::size_t czech;    // its Czech part's, before the ": "
};

class PlainLines {
public:
    // bytes: a block as File::buffered gives it, from a line's start.
    explicit PlainLines(std::span<const unsigned char> bytes);
    PlainLines(const PlainLines&) = delete;
    PlainLines& operator=(const PlainLines&) = delete;

    // Decodes the next line, passing over empty ones. False at a line it
    // leaves to next_record, or at the block's end: at() is then its start,
    // and nothing more is decoded.
    bool next(PlainLine& line);

    // Where the line not yet decoded starts.
    const unsigned char* at() const { return line_; }

private:
    // Where the scan for special bytes stands: the bits not yet taken of the
    // 64 bytes from base. Kept in locals while a line is decoded, where the
    // stores into the form cannot be taken to change them.
    struct Scan {
        const unsigned char* base;
        std::uint64_t bits;
    };
    std::uint64_t bits_at(const unsigned char* base) const;
    const unsigned char* next_special(Scan& scan) const;
    bool decode(PlainLine& line);
    void copy_run(char* out, const unsigned char* from, std::size_t run) const;

    const unsigned char* line_;
    const unsigned char* end_;
    Scan scan_;
    const unsigned char* special_;   // the first special byte from line_ on, or null
    // A record, and room for the 48 bytes a copy may store past its end.
    char form_[record_size + 48] = {};
};

}  // namespace vt
