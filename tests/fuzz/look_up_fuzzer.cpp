// The dictionary reader and look_up on any file and any search word, and
// verbatrove-lookup's output of the same search beside the interactive one.
//
// A Czech search must find exactly the records that its rules, written out
// once more below, pick from the file's records.
//
// Input: one layout byte, the search word up to the first line feed (at
// most 89 bytes, as the prompt keeps), then the dictionary file. When the
// layout byte's low four bits are all set, the same file is searched once
// more behind a run of empty lines that puts its first (layout >> 4) bytes
// at the end of the reader's first 64 KiB block, where CR LF pairs and
// Ctrl-Z meet the block boundary: the output must not change. Only one
// input in sixteen pays for reading the extra 64 KiB.
#include "tests/fuzz/fuzz_support.h"

#include "platform/charset.h"
#include "platform/file.h"
#include "console/terminal_output.h"
#include "dialogue/look_up.h"
#include "dictionary/record.h"
#include "dictionary/word.h"
#include "lookup/look_up_word.h"
#include "tests/support/json.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace vt;
using vt::fuzz::require;

namespace {

constexpr std::size_t reader_block = 1 << 16;

struct Search {
    LookupCounts counts;
    std::vector<std::string> pieces;
};

// The hit lines come several to a piece: each becomes a piece of its own,
// and a piece that ends inside a line leaves a piece with no line end.
std::vector<std::string> one_piece_a_line(const std::vector<std::string>& pieces)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
        for (std::string_view rest = pieces[i]; !rest.empty();) {
            std::size_t end = rest.find('\n');
            end = end == std::string_view::npos ? rest.size() : end + 1;
            lines.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end);
        }
    if (!pieces.empty())
        lines.push_back(pieces.back());
    return lines;
}

// Buffers of exactly their size on the heap, so that a step past their end
// is caught.
Search search(Files& files, const char* text)
{
    auto word = std::make_unique<char[]>(line_size);
    std::strncpy(word.get(), text, line_max);
    auto record = std::make_unique<char[]>(record_size);
    fuzz::PieceConsole con;
    Search s;
    s.counts = look_up(con, files, *reinterpret_cast<Record*>(record.get()), word.get(),
                       static_cast<int16_t>(std::strlen(word.get())));
    require(std::strcmp(word.get(), text) == 0, "look_up leaves the word unchanged");
    require(con.keys_read() == 0, "look_up reads no keys");
    s.pieces = one_piece_a_line(con.pieces());

    File* again = files.fopen(dictionary_name, "rt");
    require(again != nullptr, "the dictionary file is closed after the look-up");
    files.fclose(again);
    require(!fuzz::drives_terminal(con.output()), "no byte of a record acts on the terminal");
    return s;
}

std::string summary_line(const LookupCounts& counts, const char* word)
{
    if (counts.hits > 0)
        return "\n " + std::to_string(counts.hits) + " hits found in Czech dictionary";
    return std::string("\n No hit(s) found for ") + word + " in " + std::to_string(counts.totrecs) +
           " records";
}

void check_shape(const Search& s, const char* word)
{
    require(s.counts.hits >= 0 && s.counts.hits <= s.counts.totrecs,
            "hits never exceed the records examined");
    require(s.pieces.size() == static_cast<std::size_t>(s.counts.hits) + 1,
            "one piece per hit line, then one summary line");
    require(s.pieces.back() == summary_line(s.counts, word), "the summary line ends the look-up");
    for (std::size_t i = 0; i + 1 < s.pieces.size(); ++i) {
        const std::string& line = s.pieces[i];
        require(line.size() >= 2 && line.size() <= 1 + record_size - 1,
                "a hit line is a blank and a display form of at most 89 bytes");
        require(line.front() == ' ' && line.back() == '\n', "a hit line is a blank, a record, its newline");
        require(line.find('\n') == line.size() - 1, "a hit line holds one line end");
        require(line.find('\0') == std::string::npos, "a hit line holds no zero byte");
    }
}

// Whether the hit lines of part stand, in order, among those of all.
bool in_order_among(const Search& part, const Search& all)
{
    std::size_t j = 0;
    for (std::size_t i = 0; i + 1 < part.pieces.size(); ++i) {
        while (j + 1 < all.pieces.size() && all.pieces[j] != part.pieces[i])
            ++j;
        if (j + 1 >= all.pieces.size())
            return false;
        ++j;
    }
    return true;
}

// What the interactive program's piece shows in a transcript, as UTF-8.
// The terminal passes CR, BS, TAB and BEL on as controls for the screen
// texts' sake; the command line shows them as glyphs like every other.
std::string transcript(std::string_view piece)
{
    std::string shown;
    char out[1024];
    while (!piece.empty())
        shown.append(out, translate_output(piece, out, sizeof out, LineEnd::lf));
    std::string glyphs;
    for (char c : shown) {
        if (c == '\r' || c == '\b' || c == '\t' || c == '\a') {
            char bytes[4];
            glyphs.append(bytes, utf8_encode(cp437_glyphs[static_cast<unsigned char>(c)], bytes));
        } else {
            glyphs += c;
        }
    }
    return glyphs;
}

// verbatrove-lookup's output of one word with the given options.
struct LookupOutput {
    std::string out;
    std::string err;
};

LookupOutput run_lookup(Files& files, const std::string& word, const lookup::Options& options)
{
    lookup::Output out, err;
    Word search_word = Word::of_search_word(word.c_str(), static_cast<int16_t>(word.size()), transcript(word));
    // The interactive look-up knows no forms: the command line's runs
    // without the files beside the dictionary, as on one that has none.
    SideFiles no_side_files;
    lookup::WordLookUp look_up(files, dictionary_name, no_side_files, options, false, out, err);
    lookup::WordStatus status = look_up.look_up(search_word).status;
    require(status == lookup::WordStatus::hit || status == lookup::WordStatus::no_hit,
            "the command line's look-up succeeds where the prompt's does");
    return {out.text(), err.text()};
}

std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    require(start == text.size(), "the command line's output ends with a line end");
    return lines;
}

const test::JsonValue& json_member(const test::JsonValue& object, const char* name,
                                   test::JsonValue::Kind kind)
{
    const test::JsonValue* member = object.member(name);
    require(member != nullptr && member->kind == kind, "a JSON object has its members");
    return *member;
}

// The command line's plain lines, -c, -v and --json against the pieces
// that the interactive look-up wrote for the same word and file.
void compare_front_ends(Files& files, const std::string& word, const Search& s)
{
    lookup::Options plain;
    plain.verbose = true;
    LookupOutput lines = run_lookup(files, word, plain);
    std::vector<std::string> hit_lines = split_lines(lines.out);
    require(hit_lines.size() == s.pieces.size() - 1, "both front ends find the same number of hits");
    for (std::size_t i = 0; i < hit_lines.size(); ++i) {
        const std::string& piece = s.pieces[i];
        require(transcript(std::string_view(piece).substr(1, piece.size() - 2)) == hit_lines[i],
                "a hit line shows the record as the terminal does, without the blank");
    }
    // A word that finds nothing may have suggestions after the summary.
    require(lines.err.starts_with(transcript(s.pieces.back().substr(2)) + "\n"),
            "-v writes the interactive summary line first");

    lookup::Options count;
    count.count = true;
    require(run_lookup(files, word, count).out == std::to_string(s.counts.hits) + "\n",
            "-c counts the hits the prompt shows");

    lookup::Options json;
    json.json = true;
    std::vector<std::string> objects = split_lines(run_lookup(files, word, json).out);
    // A word that finds nothing may have its suggestions before the counts.
    if (s.counts.hits == 0 && objects.size() == 2) {
        std::optional<test::JsonValue> first = test::parse_json(objects[0]);
        require(first.has_value() && first->member("suggestions") != nullptr,
                "only suggestions come before the counts of a word without hits");
        objects.erase(objects.begin());
    }
    require(objects.size() == hit_lines.size() + 1, "one JSON object per hit, then the counts");
    std::string typed = transcript(word);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::optional<test::JsonValue> object = test::parse_json(objects[i]);
        require(object.has_value() && object->kind == test::JsonValue::Kind::object,
                "every JSON line is an object");
        require(json_member(*object, "word", test::JsonValue::Kind::string).string == typed,
                "every JSON object names the word");
        if (i + 1 == objects.size()) {
            const auto number = test::JsonValue::Kind::number;
            require(json_member(*object, "hits", number).number == s.counts.hits &&
                        json_member(*object, "records", number).number == s.counts.totrecs,
                    "the JSON counts are the prompt's");
            continue;
        }
        const std::string& czech = json_member(*object, "czech", test::JsonValue::Kind::string).string;
        const std::string& english = json_member(*object, "english", test::JsonValue::Kind::string).string;
        const std::string& line = hit_lines[i];
        require(czech.find(':') == std::string::npos, "the Czech part ends at the first colon");
        require(line == czech + ": " + english || line == czech + ":" + english ||
                    (english.empty() && line == czech),
                "the JSON parts make up the hit line");
    }
}

enum class Verdict { match, no_match, stop };

// The Czech search's rules as written, on texts whose ends are known, so it
// shares no shortcut with the program's. A text's end is the zero byte.
Verdict czech_rules(std::string_view word, std::string_view record)
{
    auto at = [](std::string_view text, std::size_t p) { return p < text.size() ? text[p] : '\0'; };
    signed char first = static_cast<signed char>(at(word, 0));
    if (first != '*' && first != '?' && static_cast<signed char>(at(record, 0)) > first)
        return Verdict::stop;
    for (std::size_t p = 0; p < record_size; ++p) {
        char w = at(word, p);
        char r = at(record, p);
        bool word_ends = p >= word.size();
        bool record_ends = p >= record.size();
        if (w == '*')
            return Verdict::match;
        if (word_ends && r == ':')
            return Verdict::match;
        // '?' takes any character but the colon, the final newline too; at
        // the record's end, or with both ended, the open case: no match.
        if (w == '?' && r != ':' && !record_ends)
            continue;
        if (!word_ends && !record_ends && w == r)
            continue;
        return Verdict::no_match;
    }
    return Verdict::no_match;
}

// What a Czech search must give, from the file's records in display form
// (the hit lines of a lone backslash): its hit lines, then its summary.
Search czech_expected(const Search& all, const char* word)
{
    Search expected;
    for (std::size_t i = 0; i + 1 < all.pieces.size(); ++i) {
        std::string_view record = std::string_view(all.pieces[i]).substr(1);
        Verdict verdict = czech_rules(word, record);
        if (verdict == Verdict::stop)
            break;
        ++expected.counts.totrecs;
        if (verdict == Verdict::match) {
            expected.pieces.push_back(all.pieces[i]);
            ++expected.counts.hits;
        }
    }
    expected.pieces.push_back(summary_line(expected.counts, word));
    return expected;
}

// Line feeds before the first Ctrl-Z: no more records can end in the text.
long line_feeds(const uint8_t* bytes, std::size_t size)
{
    long count = 0;
    for (std::size_t i = 0; i < size && bytes[i] != 0x1A; ++i)
        count += bytes[i] == '\n';
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::LookUpInput input;
    if (!fuzz::split_look_up_input(data, size, input))
        return 0;
    const uint8_t layout = input.layout;
    const std::string& word = input.word;
    data = input.file;
    size = input.file_size;

    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    folder.write(dictionary_name, data, size);
    static Files files(folder.fd());
    Search s = search(files, word.c_str());
    check_shape(s, word.c_str());
    if (!word.empty())
        compare_front_ends(files, word, s);

    // A lone backslash makes every record a hit: the records of the file.
    Search all = search(files, "\\");
    check_shape(all, "\\");
    require(all.counts.hits == all.counts.totrecs, "a lone backslash finds every record");
    require(s.counts.totrecs <= all.counts.totrecs, "no search examines more than the file's records");
    if (word.starts_with('\\') || word.starts_with('*'))
        require(s.counts.totrecs == all.counts.totrecs, "this search examines every record");
    require(in_order_among(s, all), "hits are records of the file, in file order");
    require(all.counts.totrecs <= line_feeds(data, size), "every record ends in a line feed of the file");
    if (!word.starts_with('\\')) {
        Search expected = czech_expected(all, word.c_str());
        require(s.pieces == expected.pieces && s.counts.hits == expected.counts.hits &&
                    s.counts.totrecs == expected.counts.totrecs,
                "the Czech search finds what its rules say");
    }

    if ((layout & 0x0F) == 0x0F) {
        std::size_t before_boundary = std::min<std::size_t>(layout >> 4, size);
        std::vector<unsigned char> padded(reader_block - before_boundary, '\n');
        padded.insert(padded.end(), data, data + size);
        folder.write(dictionary_name, padded.data(), padded.size());
        Search across = search(files, word.c_str());
        require(across.pieces == s.pieces, "empty lines before the file change no record");
    }
    return 0;
}
