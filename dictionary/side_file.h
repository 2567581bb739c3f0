// The files the compiler writes beside a dictionary: its inflected forms
// (".frm"), its Czech parts as they are spelled (".acc") and what the
// English search ranks by and shows beside the records (".eng"). Each starts
// with a line naming its kind and the dictionary it was made for, by size
// and by an FNV-1a hash of its bytes, so that a side file is never read
// with a dictionary it was not made for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

inline constexpr std::string_view forms_extension = ".frm";
inline constexpr std::string_view accents_extension = ".acc";
inline constexpr std::string_view forms_kind = "forms";
inline constexpr std::string_view accents_kind = "accents";
inline constexpr std::string_view english_extension = ".eng";
inline constexpr std::string_view english_kind = "english";

struct DictionaryIdentity {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const DictionaryIdentity&) const = default;
};

// The dictionary's name with its extension (the part after the last dot of
// the last path component, if any) put in place of the side file's:
// "$vtrove.dic" gives "$vtrove.frm", "words" "words.frm".
std::string side_file_name(std::string_view dictionary, std::string_view extension);

// The identity of the open file fd, read from its start; nothing when it
// cannot be read.
std::optional<DictionaryIdentity> identity_of(int fd);

// "VerbaTrove forms 1 SIZE HASH\n": the first line of a side file.
std::string side_file_header(std::string_view kind, const DictionaryIdentity& identity);

// The identity a side file's first line names, and where the line ends;
// nothing when text does not start with a header of that kind.
struct SideFileHeader {
    DictionaryIdentity identity;
    std::size_t length = 0;
};
std::optional<SideFileHeader> read_side_file_header(std::string_view text, std::string_view kind);

}  // namespace vt
