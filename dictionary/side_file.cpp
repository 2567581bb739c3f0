/*
 * Ties a side file to one dictionary by a text line at its head. identity_of measures and hashes
 * the dictionary's bytes, side_file_header writes the result out, and read_side_file_header parses
 * it back for a caller to compare. Writer and reader build the start of the line from the same
 * constants, so a change to one of these changes both.
 */
#include "dictionary/side_file.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <vector>

namespace vt {

namespace {

constexpr std::string_view magic = "VerbaTrove ";
constexpr std::string_view version = " 1 ";
constexpr std::uint64_t fnv_offset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;

}  // namespace

std::string side_file_name(std::string_view dictionary, std::string_view extension)
{
    std::size_t slash = dictionary.rfind('/');
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = dictionary.rfind('.');
    // A leading dot, as in "data/.dic", is part of the name, and a dot in a folder's name lies
    // before start: neither is cut at.
    if (dot != std::string_view::npos && dot > start)
        dictionary = dictionary.substr(0, dot);
    return std::string(dictionary) + std::string(extension);
}

std::optional<DictionaryIdentity> identity_of(int fd)
{
    DictionaryIdentity identity;
    identity.hash = fnv_offset;
    std::vector<unsigned char> block(1 << 16);
    for (off_t at = 0;;) {
        // pread leaves the descriptor's own offset alone, and an interrupted read is tried again
        // at the same place.
        ssize_t got = ::pread(fd, block.data(), block.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return identity;
        for (ssize_t i = 0; i < got; ++i)
            identity.hash = (identity.hash ^ block[static_cast<std::size_t>(i)]) * fnv_prime;
        identity.size += static_cast<std::uint64_t>(got);
        at += got;
    }
}

std::string side_file_header(std::string_view kind, const DictionaryIdentity& identity)
{
    // Sixteen hex digits hold 64 bits; to_chars writes no NUL, so its end pointer bounds the text.
    char hash[17];
    auto end = std::to_chars(hash, hash + 16, identity.hash, 16).ptr;
    return std::string(magic) + std::string(kind) + std::string(version) + std::to_string(identity.size) + " " +
           std::string(hash, end) + "\n";
}

std::optional<SideFileHeader> read_side_file_header(std::string_view text, std::string_view kind)
{
    std::string start = std::string(magic) + std::string(kind) + std::string(version);
    std::size_t newline = text.find('\n');
    if (!text.starts_with(start) || newline == std::string_view::npos)
        return std::nullopt;
    std::string_view numbers = text.substr(start.size(), newline - start.size());
    SideFileHeader header;
    const char* p = numbers.data();
    const char* end = p + numbers.size();
    auto size = std::from_chars(p, end, header.identity.size);
    // The size must end at a blank and the hash exactly at the line feed, so trailing text rejects
    // the header.
    if (size.ec != std::errc() || size.ptr == end || *size.ptr != ' ')
        return std::nullopt;
    auto hash = std::from_chars(size.ptr + 1, end, header.identity.hash, 16);
    if (hash.ec != std::errc() || hash.ptr != end)
        return std::nullopt;
    header.length = newline + 1;
    return header;
}

}  // namespace vt
