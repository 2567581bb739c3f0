#include "dictionary/headwords.h"

#include "dictionary/byte_scan.h"
#include "dictionary/record.h"
#include "dictionary/record_place.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vt {

namespace {

// The bytes that stand for themselves and are neither '>' nor ':', which a
// headword takes as they are.
struct PlainBytes {
    bool plain[256];
};

constexpr PlainBytes make_plain_bytes()
{
    PlainBytes p{};
    for (int byte = 1; byte < 256; ++byte)
        p.plain[byte] = byte != '>' && byte != ':' && expansion_of(static_cast<char>(byte)) == nullptr;
    return p;
}

constexpr PlainBytes plain_bytes = make_plain_bytes();

// The Czech part decoded as next_record decodes it: the lead dropped, codes
// expanded, NULs dropped, up to the first '>' after the first Czech
// character, and no headword for a line cut before that '>' (its display
// form has no separator) or without one.
class CzechPart {
public:
    // True when line (raw, without its newline) has a separated Czech
    // part with a headword of at most longest characters; headword and
    // english_raw are then set. A longer headword is given up on as soon as
    // it is decoded that far.
    bool read(std::string_view line, std::size_t longest)
    {
        char* out = text_;
        char* const limit = text_ + record_size - 2;
        char* cut = text_ + 1 + std::min(longest, record_size);
        const char* raw = line.data();
        const std::size_t size = line.size();
        for (std::size_t i = 0; i < size; ++i) {
            char byte = raw[i];
            if (plain_bytes.plain[static_cast<unsigned char>(byte)]) [[likely]] {
                *out++ = byte;
                if (out > cut || out >= limit)
                    return false;
                continue;
            }
            if (byte == '>' && out >= text_ + 2) {
                std::string_view czech(text_ + 1, static_cast<std::size_t>(out - text_ - 1));
                headword_ = parts_of(czech).czech;
                english_raw_ = line.substr(i + 1);
                return true;
            }
            // No code expands to a colon: one typed ends the headword,
            // however long the Czech part runs on.
            if (byte == ':' && out > text_)
                cut = limit;
            auto b = static_cast<unsigned char>(byte);
            std::memcpy(out, byte_expansions.text[b], sizeof byte_expansions.text[b]);
            out += byte_expansions.length[b];
            if (out >= limit || out > cut)
                return false;
        }
        return false;
    }

    std::string_view headword() const { return headword_; }
    std::string_view english_raw() const { return english_raw_; }

private:
    // Room for the longest expansion past the limit.
    char text_[record_size + 8];
    std::string_view headword_;
    std::string_view english_raw_;
};

void report(std::string_view line, CzechPart& part, HeadwordSink& sink, std::int32_t& records)
{
    if (!is_record_line(line))
        return;
    std::int32_t place = records++;
    if (part.read(line, sink.longest()))
        sink.headword(HeadwordLine(part.headword(), place, part.english_raw()));
}

}  // namespace

int HeadwordLine::senses() const
{
    if (senses_ >= 0)
        return senses_;
    if (english_raw_.empty())
        return 0;
    return 1 + static_cast<int>(std::count(english_raw_.begin(), english_raw_.end(), ';'));
}

// Whole lines are taken where the buffer holds them, their newlines found
// 64 bytes at a time; a line that runs past a block is gathered first. A last line without its newline is no record,
// as next_record gives none.
void scan_headwords(File& file, HeadwordSink& sink)
{
    CzechPart part;
    std::int32_t records = 0;
    std::string carried;
    ByteTest newline_test('\n');
    for (;;) {
        std::span<const unsigned char> bytes = file.buffered();
        if (bytes.empty())
            return;
        const unsigned char* end = bytes.data() + bytes.size();
        const unsigned char* line = bytes.data();
        Places newlines(newline_test, line, end);
        for (const unsigned char* newline; (newline = newlines.next()) != nullptr; line = newline + 1) {
            std::string_view text(reinterpret_cast<const char*>(line), static_cast<std::size_t>(newline - line));
            if (carried.empty()) {
                report(text, part, sink, records);
            } else {
                carried.append(text);
                report(carried, part, sink, records);
                carried.clear();
            }
        }
        carried.append(reinterpret_cast<const char*>(line), static_cast<std::size_t>(end - line));
        file.skip(bytes.size());
    }
}

}  // namespace vt
