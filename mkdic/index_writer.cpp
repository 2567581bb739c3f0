#include "mkdic/index_writer.h"

#include "dictionary/czech_index.h"
#include "dictionary/headwords.h"
#include "dictionary/record.h"
#include "mkdic/input_file.h"
#include "mkdic/output_file.h"
#include "platform/file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

namespace vt::mkdic {

namespace {

void append_u32(std::string& out, std::size_t value)
{
    if (value > UINT32_MAX)
        throw std::length_error("index: a number past 32 bits");
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

struct Key {
    std::string text;
    std::uint32_t place;
    std::size_t offset;
};

struct Headword {
    std::string text;
    std::uint32_t place;
    int senses;
};

// Where each line starts; none when a line is not one record as the program
// reads it.
std::optional<std::vector<std::size_t>> line_starts(std::string_view bytes)
{
    std::vector<std::size_t> starts;
    if (bytes.find_first_of(std::string_view("\r\0\x1a", 3)) != std::string_view::npos)
        return std::nullopt;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t newline = bytes.find('\n', at);
        if (newline == std::string_view::npos || newline == at)
            return std::nullopt;  // a last line without its newline is no record
        starts.push_back(at);
        at = newline + 1;
    }
    return starts;
}

File* open_or_throw(Files& files, const std::string& path)
{
    File* file = open_dictionary(files, path.c_str());
    if (file == nullptr)
        throw std::runtime_error(path + ": " + std::strerror(errno));
    return file;
}

// Every record's key and place, and the lines' starts.
std::vector<Key> keys_of(const std::string& path, const std::vector<std::size_t>& starts, std::string& first_bytes)
{
    Files files;
    File* file = open_or_throw(files, path);
    std::vector<Key> keys;
    Record record = {};
    while (next_record(*file, record) && keys.size() < starts.size()) {
        std::string_view shown(record);
        first_bytes += shown[0];
        std::uint32_t place = static_cast<std::uint32_t>(keys.size());
        keys.push_back({std::string(shown.substr(0, shown.find_first_of(":\n"))), place, starts[place]});
    }
    bool more = next_record(*file, record);
    files.fclose(file);
    if (more || keys.size() != starts.size())
        return {};
    return keys;
}

class HeadwordList final : public HeadwordSink {
public:
    explicit HeadwordList(const std::vector<std::string_view>& spelled) : spelled_(spelled) {}

    void headword(const HeadwordLine& line) override
    {
        auto place = static_cast<std::size_t>(line.place());
        std::string_view as_spelled = place < spelled_.size() ? spelled_[place] : std::string_view();
        std::string same = std::string(line.headword()) + '\0' + std::string(as_spelled);
        auto [at, added] = seen_.try_emplace(std::move(same), list_.size());
        if (added)
            list_.push_back({std::string(line.headword()), static_cast<std::uint32_t>(line.place()), 0});
        list_[at->second].senses += line.senses();
    }

    std::vector<Headword> take() { return std::move(list_); }

private:
    const std::vector<std::string_view>& spelled_;
    std::map<std::string, std::size_t> seen_;
    std::vector<Headword> list_;
};

std::vector<Headword> headwords_of(const std::string& path, const std::vector<std::string_view>& spelled)
{
    Files files;
    File* file = open_or_throw(files, path);
    HeadwordList list(spelled);
    scan_headwords(*file, list);
    files.fclose(file);
    std::vector<Headword> headwords = list.take();
    std::stable_sort(headwords.begin(), headwords.end(), [](const Headword& a, const Headword& b) {
        return a.text.size() != b.text.size() ? a.text.size() < b.text.size() : a.place < b.place;
    });
    return headwords;
}

// For each first byte, the first record that starts with a greater one,
// bytes ranked signed as the search ranks them.
void append_stops(std::string& out, std::string_view first_bytes)
{
    // The place only moves on as the byte grows: a record before it starts
    // with a byte no greater than the last one.
    std::size_t stops[256];
    std::size_t place = 0;
    for (int b = -128; b < 128; ++b) {
        while (place < first_bytes.size() && static_cast<signed char>(first_bytes[place]) <= b)
            ++place;
        stops[static_cast<unsigned char>(b)] = place;
    }
    for (std::size_t stop : stops)
        append_u32(out, stop);
}

}  // namespace

std::string index_bytes(const std::string& path, const std::vector<std::string_view>& spelled)
{
    std::string bytes = read_input(path);
    std::size_t trailer = bytes.rfind('\x1A');
    if (trailer != std::string::npos && trailer_identity(std::string_view(bytes).substr(trailer), trailer))
        bytes.resize(trailer);  // the set's trailer follows the records
    std::optional<std::vector<std::size_t>> starts = line_starts(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    if (!starts)
        return {};
    std::string first_bytes;
    std::vector<Key> keys = keys_of(path, *starts, first_bytes);
    if (keys.empty() && !starts->empty())
        return {};
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.text < b.text; });
    std::vector<Headword> headwords = headwords_of(path, spelled);

    std::string out;
    append_u32(out, keys.size());
    append_stops(out, first_bytes);
    append_u32(out, keys.size());
    std::size_t key_text = 0;
    for (const Key& k : keys) {
        append_u32(out, k.place);
        append_u32(out, k.offset);
        append_u32(out, key_text);
        key_text += k.text.size();
    }
    append_u32(out, key_text);
    append_u32(out, headwords.size());
    std::size_t first = 0;
    for (std::size_t length = 0; length <= record_size; ++length) {
        while (first < headwords.size() && headwords[first].text.size() < length)
            ++first;
        append_u32(out, first);
    }
    std::size_t headword_text = 0;
    for (const Headword& h : headwords) {
        append_u32(out, h.place);
        append_u32(out, static_cast<std::size_t>(h.senses));
        append_u32(out, headword_text);
        headword_text += h.text.size();
    }
    append_u32(out, headword_text);
    for (const Key& k : keys)
        out += k.text;
    for (const Headword& h : headwords)
        out += h.text;
    return out;
}

std::optional<PendingFile> write_index_file(const std::string& path, const std::string& dictionary_path,
                                            const std::vector<std::string_view>& spelled,
                                            const DictionaryIdentity& dictionary)
{
    std::string body = index_bytes(dictionary_path, spelled);
    if (body.empty())
        return std::nullopt;
    return PendingFile(path, [&](std::FILE* out) {
        std::string header = side_file_header(index_kind, dictionary);
        std::fwrite(header.data(), 1, header.size(), out);
        std::fwrite(body.data(), 1, body.size(), out);
    });
}

}  // namespace vt::mkdic
