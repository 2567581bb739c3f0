#include "dictionary/record.h"

#include "platform/simd.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>

#if VT_SSE2
#include <emmintrin.h>
#endif

namespace vt {

namespace {

constexpr std::size_t block = ByteExpansions::block;
constexpr const ByteExpansions& decoding = byte_expansions;

// The ranges of bytes that hold every code, '>', the newline and NUL. A few
// plain bytes lie among them too, rare in dictionary text (digits, '?',
// controls); the byte rule copies them as they stand. Fewer compares than
// one a code, and the common '(', ')', '<', '-' and '.' lie outside.
struct ByteRange {
    unsigned char first;
    unsigned char last;
};
constexpr ByteRange maybe_coded[] = {
    {0x00, 0x1F}, {0x21, 0x27}, {0x2B, 0x2C}, {0x2F, 0x3B}, {0x3D, 0x40}, {0x5C, 0x5C}, {0x5F, 0x5F},
};

constexpr bool maybe_coded_byte(unsigned char byte)
{
    for (ByteRange r : maybe_coded)
        if (byte >= r.first && byte <= r.last)
            return true;
    return false;
}

constexpr bool every_code_in_range()
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const bool stands_for_itself = decoding.length[b] == 1 && decoding.text[b][0] == static_cast<char>(b);
        if ((!stands_for_itself || b == '>' || b == '\n') && !maybe_coded_byte(b))
            return false;
    }
    return true;
}
static_assert(every_code_in_range());

// Room before the newline: the newline and the zero byte take the last two.
constexpr std::size_t text_limit = record_size - 2;

// A line decoded straight into its display form. The decoded line's first
// character, the lead, goes to text[0], and the record is the rest of text:
// so the lead is dropped and the Czech part stands in place. The first '>'
// after the first Czech character becomes ": ", and every later byte lands
// one place further on, which keeps the line's length.
class LineDecoder {
public:
    // Decodes the line that starts at `from` up to its newline; returns
    // the newline, or null when `end` comes first. A line too long for the
    // record is decoded as far as it fits and the rest is passed over.
    // Bytes that stand for themselves are copied sixteen at a time.
    const unsigned char* take_line(const unsigned char* from, const unsigned char* end)
    {
        // A copy the compiler can keep in registers: the stores into the
        // text could otherwise be the pen itself.
        Pen pen = pen_;
        bool fits = true;
#if VT_SSE2
        // One compare of a chunk of sixteen bytes serves all its codes: after
        // each, the bytes from the next one on are stored again where the
        // pen has moved to, and may reach as far as the next chunk's end.
        while (fits && end - from >= 32) {
            const unsigned char* chunk_end = from + 16;
            unsigned bits = coded_bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
            for (;;) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(pen.out),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
                const unsigned char* coded = chunk_end - 16 + (bits == 0 ? 16 : std::countr_zero(bits));
                pen.out += coded - from;
                from = coded;
                fits = pen.out < pen.limit;
                if (!fits || bits == 0)
                    break;
                bits &= bits - 1;
                if (*from == '\n')
                    break;
                fits = take(pen, *from++);
                if (!fits)
                    break;
            }
            if (from < chunk_end)
                break;
        }
#endif
        for (; fits && from < end && *from != '\n'; ++from)
            fits = take(pen, *from);
        pen_ = pen;
        if (from < end && *from == '\n')
            return from;
        const std::size_t left = static_cast<std::size_t>(end - from);
        return left == 0 ? nullptr : static_cast<const unsigned char*>(std::memchr(from, '\n', left));
    }

    // The same for one byte.
    bool take(unsigned char byte)
    {
        Pen pen = pen_;
        bool fits = take(pen, byte);
        pen_ = pen;
        return fits;
    }

    bool empty() const { return pen_.out == text_; }

    // Ends the record with its newline and a zero byte.
    void finish(Record& record)
    {
        char* out = fits() ? pen_.out : pen_.limit;
        out[0] = '\n';
        out[1] = '\0';
        std::memcpy(record, text_ + 1, record_size);
    }

private:
    struct Pen {
        char* out;
        char* limit;        // one further once separated
        bool separated;
    };

    bool take(Pen& pen, unsigned char byte) const
    {
        if (byte == '>' && !pen.separated && pen.out >= text_ + 2) [[unlikely]] {
            pen.out[0] = ':';
            pen.out[1] = ' ';
            pen.out += 2;
            ++pen.limit;
            pen.separated = true;
        } else {
            std::memcpy(pen.out, decoding.text[byte], block);
            pen.out += decoding.length[byte];
        }
        return pen.out < pen.limit;
    }

    bool fits() const { return pen_.out < pen_.limit; }

#if VT_SSE2
    // The bits of the bytes in v that do not simply stand for themselves,
    // the codes, '>' and NUL, and of the newline.
    // Written out, one compare per range, so that each bound is a constant.
    static unsigned coded_bytes(__m128i v)
    {
        return coded_bytes(v, std::make_index_sequence<std::size(maybe_coded)>{});
    }

    template <std::size_t... I>
    static unsigned coded_bytes(__m128i v, std::index_sequence<I...>)
    {
        __m128i found = _mm_setzero_si128();
        ((found = _mm_or_si128(found, bytes_in_range<maybe_coded[I].first, maybe_coded[I].last>(v))), ...);
        return static_cast<unsigned>(_mm_movemask_epi8(found));
    }
#endif

    // Room for the lead, the record and sixteen bytes stored at the last
    // place. The bytes past the record's zero byte are copied along unread.
    char text_[record_size + 16];
    Pen pen_ = {text_, text_ + text_limit, false};
};

// A line across the end of the buffered bytes, or the file's last line,
// byte by byte as the file reads them.
bool next_record_bytewise(File& file, Record& record)
{
    FileReader in(file);
    for (;;) {
        LineDecoder line;
        int byte;
        while ((byte = in.getc()) != file_eof && byte != '\n')
            if (!line.take(static_cast<unsigned char>(byte))) {
                do
                    byte = in.getc();
                while (byte != '\n' && byte != file_eof);
                break;
            }
        if (byte == file_eof) {
            record[0] = '\0';
            return false;
        }
        if (!line.empty()) {
            line.finish(record);
            return true;
        }
        // A line that decodes to nothing, an empty one or NULs only, is no record.
    }
}

}  // namespace

File* open_dictionary(Files& files, const char* name)
{
    return files.fopen(name, "rt");
}

// A line that lies whole in the buffered bytes is decoded from them.
bool next_record(File& file, Record& record)
{
    for (;;) {
        std::span<const unsigned char> bytes = file.buffered();
        if (bytes.empty()) {
            record[0] = '\0';
            return false;
        }
        LineDecoder line;
        const unsigned char* newline = line.take_line(bytes.data(), bytes.data() + bytes.size());
        if (newline == nullptr)
            return next_record_bytewise(file, record);
        file.skip(static_cast<std::size_t>(newline + 1 - bytes.data()));
        if (!line.empty()) {
            line.finish(record);
            return true;
        }
    }
}

DisplayParts parts_of(std::string_view display_form)
{
    if (display_form.ends_with('\n'))
        display_form.remove_suffix(1);
    std::size_t colon = display_form.find(':');
    if (colon == std::string_view::npos)
        return {display_form, {}, false};
    std::string_view english = display_form.substr(colon + 1);
    if (english.starts_with(' '))
        english.remove_prefix(1);
    return {display_form.substr(0, colon), english, true};
}

}  // namespace vt
