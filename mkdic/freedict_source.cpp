/*
 * Reads a dictd dictionary into entries. The index is parsed first into offsets and lengths, then
 * the data file is loaded whole, and each index item cuts out its stretch of text, which is split
 * into English, part of speech, field and translation. The parsers work on views of the loaded
 * text and copy what they keep.
 */
#include "mkdic/freedict_source.h"

#include "mkdic/gzip_file.h"
#include "mkdic/input_file.h"

#include <sys/stat.h>

#include <set>
#include <stdexcept>

namespace vt::mkdic {

namespace {

// A digit's value is its place in this string, so the order must not change.
constexpr std::string_view base64_digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Most significant digit first: "BC" is 1 * 64 + 2 = 66. Ten digits hold 60 bits, which a 64-bit
// size_t can take. On failure value may hold a partial result, so it must not be used.
bool decode_base64_number(std::string_view digits, std::size_t& value)
{
    if (digits.empty() || digits.size() > 10)
        return false;
    value = 0;
    for (char d : digits) {
        std::size_t digit = base64_digits.find(d);
        if (digit == std::string_view::npos)
            return false;
        value = value * 64 + digit;
    }
    return true;
}

// Whether anything at all stands under the name; what it is, the read
// finds out without waiting on it.
bool exists(const std::string& path)
{
    // lstat looks at a link itself, so a link to nothing counts as present and its fault comes
    // from the read, not as a missing package.
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// A folder without FreeDict's files most often means the package that
// brings them is not installed: the message says which one.
[[noreturn]] void throw_missing(const std::string& path)
{
    throw std::runtime_error(path + ": No such file or directory (FreeDict's English-Czech dictionary; "
                             "Debian package dict-freedict-eng-ces)");
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Only a backslash before a quote is dropped; any other stays, as does one at the very end.
std::string unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\''))
            ++i;
        out += text[i];
    }
    return out;
}

}  // namespace

std::vector<IndexItem> parse_index(std::string_view index)
{
    std::vector<IndexItem> items;
    long number = 0;
    while (!index.empty()) {
        // Empty lines count as well, so errors name the true line of the index.
        ++number;
        std::size_t end = index.find('\n');
        std::string_view line = index.substr(0, end);
        // The last line may lack its newline; then everything is taken and the loop ends.
        index.remove_prefix(end == std::string_view::npos ? index.size() : end + 1);
        if (line.empty())
            continue;
        std::size_t tab1 = line.find('\t');
        std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        IndexItem item{std::string(line.substr(0, tab1)), 0, 0};
        // The test for the second TAB must come first, as the cuts after it need both positions.
        // The length runs to the end of the line, so a further field or a carriage return makes
        // the line faulty.
        if (tab2 == std::string_view::npos ||
            !decode_base64_number(line.substr(tab1 + 1, tab2 - tab1 - 1), item.offset) ||
            !decode_base64_number(line.substr(tab2 + 1), item.length))
            throw std::runtime_error("index line " + std::to_string(number) +
                                     ": not \"headword TAB offset TAB length\"");
        if (item.headword.starts_with("00database") || item.headword.starts_with("00-database"))
            continue;
        items.push_back(std::move(item));
    }
    return items;
}

// Uses the first two lines of the text and ignores the rest. Parts that are absent come out empty.
FreeDictEntry parse_entry(std::string_view text)
{
    FreeDictEntry entry;
    std::size_t end = text.find('\n');
    std::string_view head = trim(text.substr(0, end));
    std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string_view translation = trim(rest.substr(0, rest.find('\n')));

    if (head.ends_with('>')) {
        // The last " <" is taken, so an earlier one stays in the headword. In "set <n, pl>", 11
        // characters long, open is 3: the label is the 5 characters from 5, "n, pl", and the
        // headword is "set".
        std::size_t open = head.rfind(" <");
        if (open != std::string_view::npos) {
            entry.pos = head.substr(open + 2, head.size() - open - 3);
            head = trim(head.substr(0, open));
        }
    }
    // "[eko] trh" gives the field "eko" and the translation "trh"; without a closing bracket the
    // text stays whole.
    if (translation.starts_with('[')) {
        std::size_t close = translation.find(']');
        if (close != std::string_view::npos) {
            entry.field = translation.substr(1, close - 1);
            translation = trim(translation.substr(close + 1));
        }
    }
    entry.english = unescape(head);
    entry.translation = unescape(translation);
    return entry;
}

std::vector<FreeDictEntry> read_freedict(const std::string& dir)
{
    std::string base = dir + "/" + freedict_eng_ces;
    if (!exists(base + ".index"))
        throw_missing(base + ".index");
    std::vector<IndexItem> items = parse_index(read_input(base + ".index"));
    std::string data;
    // The compressed file wins when both are there. When neither is, the message names the
    // compressed one.
    if (exists(base + ".dict.dz"))
        data = read_gzip(base + ".dict.dz");
    else if (exists(base + ".dict"))
        data = read_input(base + ".dict");
    else
        throw_missing(base + ".dict.dz");

    std::vector<FreeDictEntry> entries;
    entries.reserve(items.size());
    std::set<std::pair<std::size_t, std::size_t>> seen;
    for (const IndexItem& item : items) {
        // Checking the offset first keeps the subtraction from wrapping, and no sum is formed that
        // could overflow. With 100 bytes of data, offset 90 and length 20 fail because 20 is more
        // than the 10 left.
        if (item.offset > data.size() || item.length > data.size() - item.offset)
            throw std::runtime_error(base + ".index: \"" + item.headword +
                                     "\" points past the end of the data file");
        // Several headwords may point at the same stretch of text; only the first of them yields
        // an entry.
        if (seen.emplace(item.offset, item.length).second)
            entries.push_back(parse_entry(std::string_view(data).substr(item.offset, item.length)));
    }
    return entries;
}

}  // namespace vt::mkdic
