#include "dictionary/headwords.h"

#include "dictionary/record.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vt {

namespace {

// Each byte's decoded text in a fixed block, so that a byte costs one copy
// and no loop: an expansion for a code, nothing for a NUL, else itself.
struct Expanded {
    char text[256][8];
    unsigned char length[256];
};

constexpr Expanded make_expanded()
{
    Expanded e{};
    for (int byte = 1; byte < 256; ++byte) {
        e.text[byte][0] = static_cast<char>(byte);
        e.length[byte] = 1;
        if (const char* expansion = expansion_of(static_cast<char>(byte))) {
            e.length[byte] = 0;
            for (const char* p = expansion; *p != '\0'; ++p)
                e.text[byte][e.length[byte]++] = *p;
        }
    }
    return e;
}

constexpr Expanded expanded = make_expanded();

// The Czech part decoded as next_record decodes it: the lead dropped, codes
// expanded, NULs dropped, up to the first '>' after the first Czech
// character, and no headword for a line cut before that '>' (its display
// form has no separator) or without one.
class CzechPart {
public:
    // True when line (raw, without its newline) has a separated Czech
    // part; headword and english_raw are then set.
    bool read(std::string_view line)
    {
        char* out = text_;
        char* const limit = text_ + record_size - 2;
        for (std::size_t i = 0; i < line.size(); ++i) {
            char byte = line[i];
            if (byte == '>' && out >= text_ + 2) {
                std::string_view czech(text_ + 1, static_cast<std::size_t>(out - text_ - 1));
                headword_ = czech.substr(0, czech.find(':'));
                english_raw_ = line.substr(i + 1);
                return true;
            }
            auto b = static_cast<unsigned char>(byte);
            std::memcpy(out, expanded.text[b], sizeof expanded.text[b]);
            out += expanded.length[b];
            if (out >= limit)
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

void report(std::string_view line, CzechPart& part, HeadwordSink& sink)
{
    if (part.read(line))
        sink.headword(HeadwordLine(part.headword(), part.english_raw()));
}

}  // namespace

int HeadwordLine::senses() const
{
    if (english_raw_.empty())
        return 0;
    return 1 + static_cast<int>(std::count(english_raw_.begin(), english_raw_.end(), ';'));
}

// Whole lines are taken where the buffer holds them; a line that runs past
// a block is gathered first. A last line without its newline is no record,
// as next_record gives none.
void scan_headwords(File& file, HeadwordSink& sink)
{
    CzechPart part;
    std::string carried;
    for (;;) {
        std::span<const unsigned char> bytes = file.buffered();
        if (bytes.empty())
            return;
        const char* begin = reinterpret_cast<const char*>(bytes.data());
        const char* end = begin + bytes.size();
        const char* line = begin;
        while (line != end) {
            const char* newline = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
            if (newline == nullptr) {
                carried.append(line, end);
                break;
            }
            if (carried.empty()) {
                report(std::string_view(line, static_cast<std::size_t>(newline - line)), part, sink);
            } else {
                carried.append(line, newline);
                report(carried, part, sink);
                carried.clear();
            }
            line = newline + 1;
        }
        file.skip(bytes.size());
    }
}

}  // namespace vt
