// verbatrove-lookup's listing of every record, a block at a time
// (lookup/every_record.h), against the look-up's own way, record by record
// (Scan::plain): for a word that matches every record, on any file, with
// side files and without, both write the same bytes, the same summary and
// the same status.
//
// Input: one layout byte, then pieces of the file's lines (plain text,
// codes, '>', ':', pointers, NUL, controls, bytes above 0x7E, CR LF, runs
// long enough to be cut, raw bytes), then each record's spelling and the
// spelled pieces of its English part. When the layout byte's low four bits are
// all set, empty lines go before the file so that its first (layout >> 4)
// bytes end the reader's first 64 KiB block: one input in sixteen pays for
// reading the extra 64 KiB.
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/set_trailer.h"

#include "dictionary/side_files.h"
#include "dictionary/word.h"
#include "lookup/look_up_word.h"
#include "lookup/options.h"
#include "lookup/output.h"
#include "mkdic/english_file_writer.h"
#include "mkdic/output_file.h"
#include "mkdic/side_files_writer.h"
#include "platform/file.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace vt;
using vt::fuzz::require;

namespace {

constexpr std::size_t reader_block = 1 << 16;

template <std::size_t N>
std::string_view pick(FuzzedDataProvider& input, const std::string_view (&from)[N])
{
    return from[input.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

const std::string_view plain_words[] = {"a", "pes", "reka", "dog", " ", "to be", "(adj)", "-", "."};
const std::string_view codes[] = {";", "=", "#", "\\", "/", "@", "+", "%", "!", "_", "\"", ","};
const std::string_view folded[] = {"reka", "pes", "Reka", "x y", ""};
const std::string_view labels[] = {"acc.", "form", "past", "pl.", "g,.", "x"};
const std::string_view spelled_letters[] = {"a", "b", "á", "č", "ř", " "};
const std::string_view broken_letters[] = {"\x01", "\xC3", "\x7F"};
const std::string_view piece_texts[] = {"řeka", "pés", "Řeka", "č", "\x01x", ""};

// Mostly what a record holds, so that many lines are decoded a block at a
// time; now and then what leaves a line to next_record.
std::string piece(FuzzedDataProvider& input, const std::string& records)
{
    int kind = input.ConsumeIntegralInRange<int>(0, 24);
    if (kind <= 5)
        return std::string(pick(input, plain_words));
    if (kind <= 8)
        return std::string(pick(input, codes));
    if (kind <= 10)
        return ">";
    if (kind <= 13)
        return "(" + std::string(pick(input, labels)) + " of " + std::string(pick(input, folded)) + ")";
    switch (kind) {
    case 14:
        return ":";
    case 15:
        return std::string(1, '\0');
    case 16:
        return std::string(1, static_cast<char>(input.ConsumeIntegralInRange<int>(1, 0x1F)));
    case 17:
        return std::string(1, static_cast<char>(input.ConsumeIntegralInRange<int>(0x7F, 0xFF)));
    case 18:
        return "\r\n";
    case 19:
        return std::string(input.ConsumeIntegralInRange<std::size_t>(20, 90), 'x');
    case 20:
        return input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 4));
    case 21: {
        // The line so far made about as long as a record holds, and ended.
        std::size_t line = records.size() - (records.rfind('\n') + 1);
        std::size_t wanted = input.ConsumeIntegralInRange<std::size_t>(84, 92);
        return std::string(wanted > line ? wanted - line : 0, 'x') + "\n";
    }
    default:
        return "\n";
    }
}

std::string spelling(FuzzedDataProvider& input)
{
    std::string s;
    for (int i = input.ConsumeIntegralInRange<int>(0, 6); i > 0; --i)
        s += pick(input, spelled_letters);
    if (input.ConsumeIntegralInRange<int>(0, 7) == 0)
        s += pick(input, broken_letters);
    return s;
}

// Pieces at offsets where a pointer's headword may stand, and elsewhere;
// now and then not pieces at all.
std::string spelled_pieces(FuzzedDataProvider& input)
{
    std::string s;
    for (int i = input.ConsumeIntegralInRange<int>(0, 3); i > 0; --i) {
        if (!s.empty())
            s += '\t';
        s += std::to_string(input.ConsumeIntegralInRange<int>(0, 40));
        if (input.ConsumeIntegralInRange<int>(0, 7) != 0)
            s += ' ';
        s += pick(input, piece_texts);
    }
    return s;
}

struct Written {
    std::string out;
    std::string err;
    lookup::WordStatus status;
};

Written look_up(Files& files, const char* dictionary, SideFiles& side, const lookup::Options& options,
                const std::vector<std::string>& words, Scan scan)
{
    lookup::Output out, err;
    lookup::WordLookUp look_up(files, dictionary, side, options, words.size() > 1, out, err, {}, scan);
    Written w{{}, {}, lookup::WordStatus::no_hit};
    for (const std::string& typed : words) {
        Word word;
        require(make_word(typed, word).what == WordProblem::What::none, "the words are words");
        w.status = look_up.look_up(word).status;
    }
    w.out = out.text();
    w.err = err.text();
    return w;
}

void compare(Files& files, const char* dictionary, const lookup::Options& options,
             const std::vector<std::string>& words)
{
    SideFiles fast_side = open_side_files(files, dictionary);
    SideFiles plain_side = open_side_files(files, dictionary);
    Written fast = look_up(files, dictionary, fast_side, options, words, Scan::fast);
    Written plain = look_up(files, dictionary, plain_side, options, words, Scan::plain);
    require(fast.out == plain.out, "the listing writes what the look-up writes");
    require(fast.err == plain.err, "the listing's summary is the look-up's");
    require(fast.status == plain.status, "the listing's status is the look-up's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto layout = input.ConsumeIntegral<uint8_t>();
    std::string records;
    for (int i = input.ConsumeIntegralInRange<int>(0, 400); i > 0 && input.remaining_bytes() > 0; --i)
        records += piece(input, records);
    if (layout % 16 == 15) {
        std::size_t lead = reader_block - static_cast<std::size_t>(layout >> 4);
        records.insert(0, lead, '\n');
    }
    std::vector<std::string> spelled;
    mkdic::EnglishData english;
    for (int i = input.ConsumeIntegralInRange<int>(0, 60); i > 0; --i) {
        spelled.push_back(input.ConsumeBool() ? spelling(input) : "");
        english.weights.push_back(0);
        english.earlier.push_back(0);
        // The records of one headword's forms spell it alike.
        if (!english.pieces.empty() && input.ConsumeBool())
            english.pieces.push_back(english.pieces.back());
        else
            english.pieces.push_back(input.ConsumeBool() ? spelled_pieces(input) : "");
    }
    std::vector<std::string_view> spellings(spelled.begin(), spelled.end());

    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    const std::string base = folder.path() + "/f";
    const std::string file = test::with_set_trailer(records);
    DictionaryIdentity identity = test::identity_of_records(records);
    std::vector<mkdic::PendingFile> files;
    files.push_back(mkdic::write_accents_file(base + ".acc", spellings, identity));
    files.push_back(mkdic::write_english_file(base + ".eng", english, identity));
    mkdic::commit_files(files);
    folder.write("f.dic", reinterpret_cast<const unsigned char*>(file.data()), file.size());
    folder.write("g.dic", reinterpret_cast<const unsigned char*>(file.data()), file.size());

    Files reader(folder.fd());
    lookup::Options plain;
    lookup::Options verbose;
    verbose.verbose = true;
    for (const char* dictionary : {"f.dic", "g.dic"}) {
        compare(reader, dictionary, plain, {"*"});
        compare(reader, dictionary, verbose, {"*", "**", "*a"});
    }
    return 0;
}
