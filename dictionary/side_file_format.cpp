/*
 * Writes and reads back the text that ties side files to a dictionary, and the lines those files
 * hold. A trailer at the dictionary's end and the first line of a side file carry the same
 * identity text, a decimal size and a hex hash, so one parser serves both and the two identities
 * can be compared. The line readers take fields off the front of a view and stop at the first
 * entry that does not fit.
 */
#include "dictionary/side_file_format.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace vt {

namespace {

constexpr std::string_view magic = "VerbaTrove ";
constexpr std::string_view version = " 4 ";
constexpr std::string_view trailer_start = "\x1AVerbaTrove set ";
constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;
// "SIZE HASH\n" at most: 20 and 16 digits.
constexpr std::size_t trailer_limit = trailer_start.size() + 20 + 1 + 16 + 1;

std::string identity_text(const DictionaryIdentity& identity)
{
    char hash[17];
    auto end = std::to_chars(hash, hash + 16, identity.hash, 16).ptr;
    return std::to_string(identity.size) + " " + std::string(hash, end) + "\n";
}

// "SIZE HASH" and nothing more.
std::optional<DictionaryIdentity> read_identity(std::string_view numbers)
{
    DictionaryIdentity identity;
    const char* end = numbers.data() + numbers.size();
    auto size = std::from_chars(numbers.data(), end, identity.size);
    // The end is tested before *size.ptr is read, as "123" alone leaves no byte there. from_chars
    // skips no blanks, so a second blank makes the hash fail.
    if (size.ec != std::errc() || size.ptr == numbers.data() || size.ptr == end || *size.ptr != ' ')
        return std::nullopt;
    auto hash = std::from_chars(size.ptr + 1, end, identity.hash, 16);
    if (hash.ec != std::errc() || hash.ptr == size.ptr + 1 || hash.ptr != end)
        return std::nullopt;
    return identity;
}

// Low byte first, whatever the machine's byte order: 258 gives the bytes 2, 1, 0, 0.
void append_u32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Takes a tab and the text after it, leaving the next tab for the following call. complete tells
// an empty field from a missing one: "\ta\t" gives "a", then an empty field that is complete, then
// one that is not.
std::string_view next_field(std::string_view& rest, bool& complete)
{
    complete = !rest.empty() && rest[0] == '\t';
    if (!complete)
        return {};
    rest.remove_prefix(1);
    std::size_t end = rest.find('\t');
    std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return field;
}

template <typename Number>
Number number_of(std::string_view field)
{
    // -1 marks a field that is not wholly a number from 0 up, overflow included.
    Number value = -1;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() && value >= 0 ? value : -1;
}

}  // namespace

std::string side_file_name(std::string_view dictionary, std::string_view extension)
{
    std::size_t slash = dictionary.rfind('/');
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = dictionary.rfind('.');
    // A dot in a directory name, or one that starts the last component, begins no extension:
    // "a.b/words" gives "a.b/words.frm", ".dic" gives ".dic.frm".
    if (dot != std::string_view::npos && dot > start)
        dictionary = dictionary.substr(0, dot);
    return std::string(dictionary) + std::string(extension);
}

void IdentityHash::add(std::string_view bytes)
{
    std::uint64_t hash = identity_.hash;
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and change
    // the hash's upper bits.
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * fnv_prime;
    identity_.hash = hash;
    identity_.size += bytes.size();
}

std::string set_trailer(const DictionaryIdentity& identity)
{
    return std::string(trailer_start) + identity_text(identity);
}

namespace {

// The identity a trailer at the end of tail names, when it names total, the
// size of the whole text tail ends, less the trailer.
std::optional<DictionaryIdentity> identity_at_end(std::string_view tail, std::uint64_t total)
{
    std::size_t start = tail.rfind(trailer_start);
    if (start == std::string_view::npos || !tail.ends_with('\n'))
        return std::nullopt;
    std::size_t numbers = start + trailer_start.size();
    std::optional<DictionaryIdentity> identity = read_identity(tail.substr(numbers, tail.size() - 1 - numbers));
    // With total 1040 and a trailer of 40 bytes, the size named must be 1000, so a trailer put
    // after a text of another size is refused.
    if (!identity || identity->size != total - (tail.size() - start))
        return std::nullopt;
    return identity;
}

}  // namespace

std::optional<DictionaryIdentity> trailer_identity(std::string_view trailer, std::uint64_t before)
{
    if (trailer.size() > trailer_limit || !trailer.starts_with(trailer_start))
        return std::nullopt;
    return identity_at_end(trailer, before + trailer.size());
}

std::string_view records_of(std::string_view dictionary)
{
    // Only the last 0x1A byte is tried; when no valid trailer starts there, the whole text counts
    // as records.
    std::size_t trailer = dictionary.rfind('\x1A');
    if (trailer != std::string_view::npos && trailer_identity(dictionary.substr(trailer), trailer))
        return dictionary.substr(0, trailer);
    return dictionary;
}

// Reads just the file's tail and takes the hash the trailer names, without computing it from the
// records. pread leaves the descriptor's position where it was.
std::optional<DictionaryIdentity> identity_of(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_size <= 0)
        return std::nullopt;
    std::size_t size = static_cast<std::size_t>(info.st_size);
    std::size_t length = size < trailer_limit ? size : trailer_limit;
    char tail[trailer_limit];
    ssize_t got;
    do
        got = ::pread(fd, tail, length, static_cast<off_t>(size - length));
    while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(length))
        return std::nullopt;
    return identity_at_end(std::string_view(tail, length), size);
}

std::string side_file_header(std::string_view kind, const DictionaryIdentity& identity)
{
    return std::string(magic) + std::string(kind) + std::string(version) + identity_text(identity);
}

std::optional<SideFileHeader> read_side_file_header(std::string_view text, std::string_view kind)
{
    std::string start = std::string(magic) + std::string(kind) + std::string(version);
    std::size_t newline = text.substr(0, side_file_header_limit).find('\n');
    if (!text.starts_with(start) || newline == std::string_view::npos)
        return std::nullopt;
    // The newline cannot lie inside start as long as kind holds none, so the subtraction does not
    // wrap.
    std::optional<DictionaryIdentity> identity = read_identity(text.substr(start.size(), newline - start.size()));
    if (!identity)
        return std::nullopt;
    return SideFileHeader{*identity, newline + 1};
}

// Gives " (ne-)", " (part.)" or " (ne-, part.)", and nothing for a plain form. strip_form_mark
// recognises marks by building them here, so both sides stay in step.
std::string form_mark(bool negated, Derivation derivation)
{
    std::string_view made = derivation == Derivation::participle    ? "part."
                            : derivation == Derivation::verbal_noun ? "noun"
                            : derivation == Derivation::adjective   ? "adj."
                                                                    : "";
    if (!negated && made.empty())
        return {};
    std::string mark = " (";
    if (negated)
        mark += made.empty() ? "ne-" : "ne-, ";
    mark += made;
    return mark + ')';
}

// Returns how many entries, taken from the front, fit in forms_line_limit with the newline
// counted, so that a caller can go on with the rest. When not even the first fits, nothing is
// written.
std::size_t append_forms_line(std::string& out, std::string_view folded, const std::vector<FormEntry>& entries)
{
    std::string line(folded);
    std::size_t taken = 0;
    for (const FormEntry& e : entries) {
        std::string entry = '\t' + e.form + '\t' + e.headword + form_mark(e.negated, e.derivation) +
                            '\t' + std::to_string(e.at.place) + '\t' + std::to_string(e.at.offset);
        if (line.size() + entry.size() + 1 > forms_line_limit)
            break;
        line += entry;
        ++taken;
    }
    if (taken > 0)
        out += line + '\n';
    return taken;
}

std::string_view forms_line_key(std::string_view line)
{
    return line.substr(0, line.find('\t'));
}

namespace {

void strip_form_mark(std::string_view& headword, FormEntry& entry)
{
    for (bool negated : {false, true})
        for (Derivation d :
             {Derivation::none, Derivation::participle, Derivation::verbal_noun, Derivation::adjective}) {
            std::string mark = form_mark(negated, d);
            // No mark is the end of another, so the order of trial does not matter. A headword
            // that is nothing but a mark is left whole, never emptied.
            if (!mark.empty() && headword.size() > mark.size() && headword.ends_with(mark)) {
                headword.remove_suffix(mark.size());
                entry.negated = negated;
                entry.derivation = d;
                return;
            }
        }
}

}  // namespace

// rest starts at the tab after the key and must have lost its newline, which would otherwise join
// the last offset and turn it into -1.
std::vector<FormEntry> read_forms_entries(std::string_view rest)
{
    std::vector<FormEntry> found;
    for (;;) {
        bool form_ok, headword_ok, place_ok, offset_ok;
        std::string_view form = next_field(rest, form_ok);
        std::string_view headword = next_field(rest, headword_ok);
        std::string_view place = next_field(rest, place_ok);
        std::string_view offset = next_field(rest, offset_ok);
        // A missing field leaves the later ones missing too, so testing the last is enough.
        if (!offset_ok || form.empty() || headword.empty())
            return found;
        RecordsAt at{number_of<std::int32_t>(place), number_of<long long>(offset)};
        FormEntry entry{std::string(form), {}, at};
        strip_form_mark(headword, entry);
        entry.headword = headword;
        found.push_back(std::move(entry));
    }
}

// The spelled text must hold no tab, since next_spelled_piece ends a piece there.
void append_spelled_piece(std::string& out, const SpelledPiece& piece)
{
    if (!out.empty())
        out += '\t';
    out += std::to_string(piece.offset);
    out += ' ';
    out += piece.spelled;
}

std::optional<SpelledPiece> next_spelled_piece(std::string_view& pieces)
{
    std::size_t tab = pieces.find('\t');
    std::string_view piece = pieces.substr(0, tab);
    pieces.remove_prefix(tab == std::string_view::npos ? pieces.size() : tab + 1);
    // The first blank ends the offset, so the spelled text may hold blanks: "3 a b" gives 3 and "a
    // b".
    std::size_t blank = piece.find(' ');
    SpelledPiece found;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), found.offset);
    if (blank == std::string_view::npos || blank == 0 || error != std::errc() || end != piece.data() + blank ||
        blank + 1 == piece.size()) {
        // Dropping what is left ends the reading at the first bad piece.
        pieces = {};
        return std::nullopt;
    }
    found.spelled = piece.substr(blank + 1);
    return found;
}

// Lays out the count, one offset more than the count, then the joined text: "ab" and "c" give 2,
// 0, 2, 3 and "abc". Each string runs from its offset to the next, and the extra one closes the
// last string.
std::string accents_body(const std::vector<std::string_view>& spelled)
{
    std::string offsets;
    std::string text;
    append_u32(offsets, static_cast<std::uint32_t>(spelled.size()));
    for (std::string_view s : spelled) {
        append_u32(offsets, static_cast<std::uint32_t>(text.size()));
        text += s;
    }
    append_u32(offsets, static_cast<std::uint32_t>(text.size()));
    return offsets + text;
}

}  // namespace vt
