// The layout of the files the compiler writes beside a dictionary, written
// once for its writer (mkdic/) and its readers (forms_file.h and the
// others that side_files.h pairs with a dictionary): their
// names, the identity that makes a dictionary and its side files one set,
// each side file's first line, and the bodies of the forms (".frm") and
// accents (".acc") files. The index (".idx", czech_index.h) and the English
// file (".eng") keep their own bodies, behind the same first line.
//
// The set's identity is the size and the FNV-1a hash of the dictionary's
// records. The compiler writes it at the end of the dictionary, after a
// 0x1A, which ends the file for every reader of records, and at the start
// of each side file. A reader pairs them by comparing the two: a few bytes
// read, never the whole dictionary, and a copy keeps both.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

inline constexpr std::string_view forms_extension = ".frm";
inline constexpr std::string_view accents_extension = ".acc";
inline constexpr std::string_view forms_kind = "forms";
inline constexpr std::string_view accents_kind = "accents";
inline constexpr std::string_view english_extension = ".eng";
inline constexpr std::string_view english_kind = "english";

struct DictionaryIdentity {
    std::uint64_t size = 0;  // the bytes of the records, before the trailer
    std::uint64_t hash = 0;
    bool operator==(const DictionaryIdentity&) const = default;
};

// The dictionary's name with its extension (the part after the last dot of
// the last path component, if any) put in place of the side file's:
// "$vtrove.dic" gives "$vtrove.frm", "words" "words.frm".
std::string side_file_name(std::string_view dictionary, std::string_view extension);

// The identity of records, the bytes of a dictionary before its trailer,
// built up a piece at a time as they are written.
class IdentityHash {
public:
    void add(std::string_view bytes);
    DictionaryIdentity identity() const { return identity_; }

private:
    DictionaryIdentity identity_{0, 0xcbf29ce484222325ULL};
};

// "\x1AVerbaTrove set SIZE HASH\n": what ends a compiled dictionary.
std::string set_trailer(const DictionaryIdentity& identity);

// The identity the trailer at the end of the open dictionary fd names, read
// with one pread; nothing when the file has no trailer that names the size
// of the bytes before it.
std::optional<DictionaryIdentity> identity_of(int fd);

// The identity trailer names when it is a whole trailer, from its 0x1A to
// the file's end, that stands after `before` bytes of records; nothing
// otherwise.
std::optional<DictionaryIdentity> trailer_identity(std::string_view trailer, std::uint64_t before);

// The records of a dictionary's bytes: all of them but a set trailer that
// ends them.
std::string_view records_of(std::string_view dictionary);

// "VerbaTrove forms 4 SIZE HASH\n": the first line of a side file.
std::string side_file_header(std::string_view kind, const DictionaryIdentity& identity);

// The identity a side file's first line names, and where the line ends;
// nothing when text does not start with a header of that kind and version.
struct SideFileHeader {
    DictionaryIdentity identity;
    std::size_t length = 0;
};
std::optional<SideFileHeader> read_side_file_header(std::string_view text, std::string_view kind);
// A header is never longer than this.
inline constexpr std::size_t side_file_header_limit = 96;

// Where a headword's records start in its dictionary: the place of the
// first (counted from 0) and the byte its line starts at; -1 when unknown.
struct RecordsAt {
    std::int32_t place = -1;
    long long offset = -1;
};

// The forms file's body: the table of samples (forms_samples.h), then one
// line a folded form, in the order of their
// bytes for a binary search, each the folded form and then, for each
// headword it is a form of, a TAB, the form as spelled (lowered), a TAB, the
// headword as spelled, a TAB, the place of its first record, a TAB and that
// record's byte offset. A negated form's headword is written with " (ne-)"
// after it (nemá: "mít (ne-)"): the form says "not" what the headword says.
// A word made from the headword is marked with what it is ("zadat (part.)",
// "zadat (ne-, noun)"), as form_mark writes it.

// A word made from a verb that a reader is sent to: a verbal noun (zadání
// of zadat), a participle (zadaný, dělající of zadat, dělat) or an
// adjective of what can be done (spustitelný of spustit). A form that is a
// noun and a participle (skončení) is shown as the noun, the commoner.
enum class Derivation : std::uint8_t { none, verbal_noun, participle, adjective };

struct FormEntry {
    std::string form;
    std::string headword;
    RecordsAt at;
    bool negated = false;
    Derivation derivation = Derivation::none;
};

// What follows a form's headword: "", " (ne-)", " (part.)", " (noun)",
// " (adj.)", or " (ne-, part.)" and the like.
std::string form_mark(bool negated, Derivation derivation);

// No forms line is longer than this, its newline included: a reader looks
// no further for a line's end, and the writer leaves out the headwords of a
// form that would not fit.
inline constexpr std::size_t forms_line_limit = 1 << 16;

// Appends the line of folded with the entries that fit within the limit;
// returns how many did.
std::size_t append_forms_line(std::string& out, std::string_view folded, const std::vector<FormEntry>& entries);

// The folded form a line starts with (up to its first TAB).
std::string_view forms_line_key(std::string_view line);

// The entries after a line's key, up to the first that is incomplete. A
// place or an offset that is no number from 0 up is read as -1, unknown.
std::vector<FormEntry> read_forms_entries(std::string_view after_key);

// A piece of a record's English part as the source spells it: from byte
// offset of the English part (after "czech: "), as many bytes as spelled
// has characters, each of which folds to its byte ("řeka" for "reka").
// The English file holds a record's pieces in the order of their offsets,
// each the offset in decimal, a blank and the text, a TAB between two:
// "14 řeka", "9 část těla".
struct SpelledPiece {
    std::size_t offset = 0;
    std::string_view spelled;
};
void append_spelled_piece(std::string& out, const SpelledPiece& piece);

// The first piece of pieces, taken off them; nothing, and pieces emptied,
// when they do not start with one.
std::optional<SpelledPiece> next_spelled_piece(std::string_view& pieces);

// The 32-bit little-endian number at `at` of bytes, which must hold its four
// bytes: the side files' numbers.
inline std::uint32_t u32_at(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // One load: compilers do not make one of the byte loop.
        std::memcpy(&value, bytes.data() + at, sizeof value);
    } else {
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The accents file's body: the number of records N, then N + 1 offsets,
// each a 32-bit little-endian number, then the text: record i is spelled as
// the bytes from offset i to offset i + 1, none when its Czech part shows
// it as it is spelled.
std::string accents_body(const std::vector<std::string_view>& spelled);

}  // namespace vt
