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
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace vt::mkdic {

namespace {

void append_u32(std::string& out, std::size_t value)
{
    if (value > UINT32_MAX)
        throw std::length_error("index: a number past 32 bits");
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Texts kept one after the other in one string, each named by where it
// starts and its length: a million small strings would cost more than
// their bytes.
class Texts {
public:
    struct Ref {
        std::uint32_t at;
        std::uint32_t length;
    };
    Ref add(std::string_view text)
    {
        if (all_.size() + text.size() > UINT32_MAX)
            throw std::length_error("index: texts past 4 GiB");
        Ref ref{static_cast<std::uint32_t>(all_.size()), static_cast<std::uint32_t>(text.size())};
        all_ += text;
        return ref;
    }
    std::string_view operator[](Ref ref) const { return std::string_view(all_).substr(ref.at, ref.length); }

private:
    std::string all_;
};

struct Key {
    Texts::Ref text;
    std::uint32_t place;
    std::uint32_t offset;
};

struct Headword {
    Texts::Ref text;
    std::string_view spelled;
    std::uint32_t place;
    std::uint32_t senses;
};

// Where each line starts; none when a line is not one record as the program
// reads it.
std::optional<std::vector<std::uint32_t>> line_starts(std::string_view bytes)
{
    std::vector<std::uint32_t> starts;
    if (bytes.size() > UINT32_MAX || bytes.find_first_of(std::string_view("\r\0\x1a", 3)) != std::string_view::npos)
        return std::nullopt;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t newline = bytes.find('\n', at);
        if (newline == std::string_view::npos || newline == at)
            return std::nullopt;  // a last line without its newline is no record
        starts.push_back(static_cast<std::uint32_t>(at));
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

// Every record's key, place and line start, and each one's first byte;
// none when the records are not the lines.
std::vector<Key> keys_of(const std::string& path, const std::vector<std::uint32_t>& starts, Texts& texts,
                         std::string& first_bytes)
{
    Files files;
    File* file = open_or_throw(files, path);
    std::vector<Key> keys;
    keys.reserve(starts.size());
    Record record = {};
    while (keys.size() < starts.size() && next_record(*file, record)) {
        std::string_view shown(record);
        first_bytes += shown[0];
        auto place = static_cast<std::uint32_t>(keys.size());
        keys.push_back({texts.add(shown.substr(0, shown.find_first_of(":\n"))), place, starts[place]});
    }
    bool more = next_record(*file, record);
    files.fclose(file);
    if (more || keys.size() != starts.size())
        return {};
    return keys;
}

class HeadwordList final : public HeadwordSink {
public:
    HeadwordList(const std::vector<std::string_view>& spelled, Texts& texts) : spelled_(spelled), texts_(texts) {}

    void headword(const HeadwordLine& line) override
    {
        auto place = static_cast<std::size_t>(line.place());
        std::string_view as_spelled = place < spelled_.size() ? spelled_[place] : std::string_view();
        list_.push_back({texts_.add(line.headword()), as_spelled, static_cast<std::uint32_t>(line.place()),
                         static_cast<std::uint32_t>(line.senses())});
    }

    std::vector<Headword> take() { return std::move(list_); }

private:
    const std::vector<std::string_view>& spelled_;
    Texts& texts_;
    std::vector<Headword> list_;
};

// Each headword once for each way it is spelled, at its first record, with
// the senses of all of them; by length, then file order.
std::vector<Headword> headwords_of(const std::string& path, const std::vector<std::string_view>& spelled,
                                   Texts& texts)
{
    Files files;
    File* file = open_or_throw(files, path);
    HeadwordList list(spelled, texts);
    scan_headwords(*file, list);
    files.fclose(file);
    std::vector<Headword> all = list.take();
    auto same = [&](const Headword& h) { return std::pair(texts[h.text], h.spelled); };
    std::sort(all.begin(), all.end(), [&](const Headword& a, const Headword& b) {
        return std::tuple(texts[a.text], a.spelled, a.place) < std::tuple(texts[b.text], b.spelled, b.place);
    });
    std::vector<Headword> once;
    for (const Headword& h : all) {
        if (!once.empty() && same(once.back()) == same(h))
            once.back().senses += h.senses;
        else
            once.push_back(h);
    }
    std::sort(once.begin(), once.end(), [](const Headword& a, const Headword& b) {
        return std::tuple(a.text.length, a.place) < std::tuple(b.text.length, b.place);
    });
    return once;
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

// Gathers the bytes and hands them on to out in large blocks; without out
// it keeps them all.
class BlockOut {
public:
    explicit BlockOut(std::FILE* out) : out_(out) {}
    std::string& bytes() { return bytes_; }
    void maybe_write()
    {
        if (bytes_.size() >= block)
            write();
    }
    void write()
    {
        if (out_ == nullptr)
            return;
        std::fwrite(bytes_.data(), 1, bytes_.size(), out_);
        bytes_.clear();
    }

private:
    static constexpr std::size_t block = 1 << 20;
    std::FILE* out_;
    std::string bytes_;
};

struct Tables {
    std::string first_bytes;
    std::vector<Key> keys;
    std::vector<Headword> headwords;
    Texts texts;
};

void write_tables(BlockOut& out, const Tables& t)
{
    std::string& bytes = out.bytes();
    append_u32(bytes, t.keys.size());
    append_stops(bytes, t.first_bytes);
    append_u32(bytes, (t.keys.size() + index_sample_every - 1) / index_sample_every);
    for (std::size_t k = 0; k < t.keys.size(); k += index_sample_every) {
        std::string sample(t.texts[t.keys[k].text].substr(0, index_sample_size));
        sample.resize(index_sample_size, '\0');
        bytes += sample;
    }
    append_u32(bytes, t.keys.size());
    std::size_t key_text = 0;
    for (const Key& k : t.keys) {
        append_u32(bytes, k.place);
        append_u32(bytes, k.offset);
        append_u32(bytes, key_text);
        key_text += k.text.length;
        out.maybe_write();
    }
    append_u32(bytes, key_text);
    append_u32(bytes, t.headwords.size());
    std::size_t first = 0;
    for (std::size_t length = 0; length <= record_size; ++length) {
        while (first < t.headwords.size() && t.headwords[first].text.length < length)
            ++first;
        append_u32(bytes, first);
    }
    std::size_t headword_text = 0;
    for (const Headword& h : t.headwords) {
        append_u32(bytes, h.place);
        append_u32(bytes, h.senses);
        append_u32(bytes, headword_text);
        headword_text += h.text.length;
        out.maybe_write();
    }
    append_u32(bytes, headword_text);
    for (const Key& k : t.keys) {
        bytes += t.texts[k.text];
        out.maybe_write();
    }
    for (const Headword& h : t.headwords) {
        bytes += t.texts[h.text];
        out.maybe_write();
    }
    out.write();
}

// The index's tables for the dictionary at path; none when a line of the
// file is not one record.
std::optional<Tables> tables_of(const std::string& path, const std::vector<std::string_view>& spelled)
{
    std::string bytes = read_input(path);
    std::optional<std::vector<std::uint32_t>> starts = line_starts(records_of(bytes));
    bytes = std::string();
    if (!starts)
        return std::nullopt;
    Tables t;
    t.keys = keys_of(path, *starts, t.texts, t.first_bytes);
    if (t.keys.empty() && !starts->empty())
        return std::nullopt;
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [&](const Key& a, const Key& b) { return t.texts[a.text] < t.texts[b.text]; });
    t.headwords = headwords_of(path, spelled, t.texts);
    return t;
}

}  // namespace

std::string index_bytes(const std::string& path, const std::vector<std::string_view>& spelled)
{
    std::optional<Tables> tables = tables_of(path, spelled);
    if (!tables)
        return {};
    BlockOut kept(nullptr);
    write_tables(kept, *tables);
    return std::move(kept.bytes());
}

std::optional<PendingFile> write_index_file(const std::string& path, const std::string& dictionary_path,
                                            const std::vector<std::string_view>& spelled,
                                            const DictionaryIdentity& dictionary)
{
    std::optional<Tables> tables = tables_of(dictionary_path, spelled);
    if (!tables)
        return std::nullopt;
    return PendingFile(path, [&](std::FILE* out) {
        BlockOut blocks(out);
        blocks.bytes() = side_file_header(index_kind, dictionary);
        write_tables(blocks, *tables);
    });
}

}  // namespace vt::mkdic
