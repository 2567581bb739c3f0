#include "lookup/every_record.h"

#include "dictionary/plain_lines.h"
#include "dictionary/pointer.h"
#include "dictionary/side_file_format.h"
#include "lookup/output_format.h"
#include "platform/simd.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#if VT_SSE2
#include <emmintrin.h>
#endif

namespace vt::lookup {

namespace {

// The output's text written through a pointer, not appended piece by piece:
// the text is grown ahead by a block and cut back to what was written
// before it is flushed or handed back.
class OutputPen {
public:
    explicit OutputPen(Output& out) : out_(out), text_(out.text()) { open(0); }
    ~OutputPen() { close(); }
    OutputPen(const OutputPen&) = delete;
    OutputPen& operator=(const OutputPen&) = delete;

    // Where up to size bytes may be written.
    char* room(std::size_t size)
    {
        if (static_cast<std::size_t>(limit_ - pen_) < size) {
            close();
            open(size);
        }
        return pen_;
    }
    void written_to(char* end) { pen_ = end; }

    // The output flushed once it holds a block, as Output::flush_if_full
    // does; false when that write failed, write_errno() saying why.
    bool line_done()
    {
        if (static_cast<std::size_t>(pen_ - text_.data()) < Output::block)
            return true;
        close();
        bool ok = out_.flush();
        write_errno_ = errno;
        open(0);
        return ok;
    }
    int write_errno() const { return write_errno_; }

private:
    void close() { text_.resize(static_cast<std::size_t>(pen_ - text_.data())); }

    // After close: the text is what was written.
    void open(std::size_t size)
    {
        std::size_t used = text_.size();
        text_.resize(used + Output::block + size + ahead);
        pen_ = text_.data() + used;
        limit_ = text_.data() + text_.size();
    }

    static constexpr std::size_t ahead = 4096;
    Output& out_;
    std::string& text_;
    char* pen_ = nullptr;
    char* limit_ = nullptr;
    int write_errno_ = 0;
};

// size bytes from a PlainLine's record, which has sixteen bytes more that
// may be read, to where sixteen more may be written.
char* copy_form(char* out, const char* from, std::size_t size)
{
#if VT_SSE2
    for (std::size_t at = 0; at < size; at += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)));
#else
    std::memcpy(out, from, size);
#endif
    return out + size;
}

class EveryRecord {
public:
    EveryRecord(File& file, Record& record, const SideFiles& side, Output& out)
        : file_(file), record_(record), accents_(side.accents ? &*side.accents : nullptr),
          english_(side.english ? &*side.english : nullptr), pen_(out)
    {
    }

    // False when a write failed.
    bool run()
    {
        for (;;) {
            std::span<const unsigned char> bytes = file_.buffered();
            if (bytes.empty())
                return true;
            PlainLines lines(bytes);
            PlainLine line;
            while (lines.next(line))
                if (!plain_hit(line))
                    return false;
            file_.skip(static_cast<std::size_t>(lines.at() - bytes.data()));
            if (lines.at() == bytes.data() + bytes.size())
                continue;
            // The line PlainLines left, by the look-up's own rule.
            if (!next_record(file_, record_))
                return true;
            if (!hit(record_, spelled(), pieces()))
                return false;
        }
    }

    std::int32_t records() const { return place_; }
    int write_errno() const { return pen_.write_errno(); }

private:
    std::string_view spelled() const { return accents_ != nullptr ? accents_->spelled(place_) : std::string_view(); }
    std::string_view pieces() const { return english_ != nullptr ? english_->pieces(place_) : std::string_view(); }

    // The hit line as append_hit_line writes it, for a form that shows as it
    // stands, with no pieces to spell.
    bool plain_hit(const PlainLine& line)
    {
        std::string_view spelled_czech = spelled();
        std::string_view spelled_pieces = pieces();
        if (!spelled_pieces.empty())
            return pieced_hit(line, spelled_czech, spelled_pieces);
        char* out = pen_.room(spelled_czech.size() + line.length + 1 + 16);
        if (spelled_czech.empty()) {
            out = copy_form(out, line.record, line.length);
        } else {
            out = copy_form(put(out, spelled_czech), line.record + line.czech, line.length - line.czech);
        }
        *out++ = '\n';
        pen_.written_to(out);
        ++place_;
        return pen_.line_done();
    }

    // The same with each of the English part's pieces in place of the
    // bytes it spells, where it spells them (append_hit_line).
    bool pieced_hit(const PlainLine& line, std::string_view spelled_czech, std::string_view spelled_pieces)
    {
        std::string_view form(line.record, line.length);
        std::string_view english = form.substr(line.czech + 2);   // after ": "
        char* out = pen_.room(spelled_czech.size() + line.length + spelled_pieces.size() + 1);
        out = put(out, spelled_czech.empty() ? form.substr(0, line.czech) : spelled_czech);
        out = put(out, ": ");
        std::size_t written = 0;
        while (std::optional<SpelledPiece> piece = next_spelled_piece(spelled_pieces)) {
            std::size_t length = characters(piece->spelled);
            if (piece->offset < written || piece->offset > english.size() || length > english.size() - piece->offset ||
                !spells(piece->spelled, english.substr(piece->offset, length)))
                continue;
            out = put(out, english.substr(written, piece->offset - written));
            out = put(out, piece->spelled);
            written = piece->offset + length;
        }
        out = put(out, english.substr(written));
        *out++ = '\n';
        pen_.written_to(out);
        ++place_;
        return pen_.line_done();
    }

    static char* put(char* out, std::string_view text)
    {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }

    // How many characters of UTF-8 text holds, one a byte of the text it spells.
    static std::size_t characters(std::string_view text)
    {
        std::size_t count = 0;
        for (char c : text)
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return count;
    }

    // Whether spelled is what the folded bytes stand for. The records of
    // one headword's forms name it alike, one after another, so the last
    // answer is kept.
    bool spells(std::string_view spelled, std::string_view folded)
    {
        if (spelled != last_spelled_ || folded != last_folded_) {
            last_spelled_ = spelled;
            last_folded_ = folded;
            last_spells_ = folds_to(spelled, folded);
        }
        return last_spells_;
    }

    bool hit(const char* record, std::string_view spelled_czech, std::string_view spelled_pieces)
    {
        line_.clear();
        append_hit_line(line_, record, spelled_czech, spelled_pieces);
        char* out = pen_.room(line_.size());
        std::memcpy(out, line_.data(), line_.size());
        pen_.written_to(out + line_.size());
        ++place_;
        return pen_.line_done();
    }

    File& file_;
    Record& record_;
    const AccentsFile* accents_;
    const EnglishFile* english_;
    OutputPen pen_;
    std::string line_;
    std::int32_t place_ = 0;
    std::string last_spelled_;
    std::string last_folded_;
    bool last_spells_ = false;
};

}  // namespace

bool matches_every_record(const Word& word)
{
    return word.kind() == WordKind::czech_pattern && word.length() > 0 && word.search()[0] == '*';
}

Listing list_every_record(OpenDictionary& dictionary, Record& record, const SideFiles& side, Output& out)
{
    Listing listing;
    File* file = dictionary.file();
    if (file == nullptr) {
        listing.search.open_error = dictionary.open_error();
        return listing;
    }
    if (!file->seek(0)) {
        listing.search.read_error = errno != 0 ? errno : EIO;
        return listing;
    }
    EveryRecord every(*file, record, side, out);
    if (!every.run()) {
        listing.write_ok = false;
        listing.write_errno = every.write_errno();
    }
    listing.search.counts = {every.records(), every.records()};
    listing.search.read_error = file->read_error();
    return listing;
}

}  // namespace vt::lookup
