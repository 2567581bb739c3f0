// The search through the index against the plain scan: on any file the
// compiler would index and any search word, both find the same hits at the
// same places, in the same order, and the same count of records read. A
// file it would not index must get no index at all.
//
// Input: one layout byte (unused), the search word up to the first line
// feed (at most 89 bytes, as the prompt keeps), then the dictionary file.
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/set_trailer.h"

#include "dictionary/indexed_search.h"
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "dictionary/word_look_up.h"
#include "mkdic/index_writer.h"
#include "platform/file.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

using namespace vt;
using vt::fuzz::require;

namespace {

class PlacedHits final : public HitSink {
public:
    void hit(const char* record, int32_t place) override { text += std::to_string(place) + " " + record; }
    std::string text;
};

struct Result {
    SearchOutcome outcome;
    std::string hits;
};

Result search(Files& files, const std::string& word, const CzechIndex* index)
{
    // Buffers of exactly their size on the heap, so that a step past their
    // end is caught.
    auto text = std::make_unique<char[]>(line_size);
    std::memcpy(text.get(), word.c_str(), word.size() + 1);
    auto record = std::make_unique<char[]>(record_size);
    PlacedHits hits;
    Result r;
    OpenDictionary dictionary(files, dictionary_name);
    require(dictionary.file() != nullptr, "the file opens");
    r.outcome = search_file(*dictionary.file(), index, *reinterpret_cast<Record*>(record.get()), text.get(),
                            static_cast<int16_t>(word.size()), hits, Scan::plain);
    r.hits = std::move(hits.text);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::LookUpInput input;
    if (!fuzz::split_look_up_input(data, size, input) || input.word.empty())
        return 0;
    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    std::string_view records(reinterpret_cast<const char*>(input.file), input.file_size);
    std::string dictionary = test::with_set_trailer(records);
    folder.write(dictionary_name, reinterpret_cast<const unsigned char*>(dictionary.data()), dictionary.size());
    std::string body = mkdic::index_bytes(folder.path() + "/" + dictionary_name, {});
    if (body.empty())
        return 0;
    std::string index = side_file_header(index_kind, test::identity_of_records(records)) + body;
    folder.write("$vtrove.idx", reinterpret_cast<const unsigned char*>(index.data()), index.size());

    static Files files(folder.fd());
    SideFiles side = open_side_files(files, dictionary_name);
    require(side.index.has_value(), "the index written opens");
    Result indexed = search(files, input.word, &*side.index);
    Result plain = search(files, input.word, nullptr);
    require(indexed.hits == plain.hits, "the same hit records at the same places, in the same order");
    require(indexed.outcome.counts.hits == plain.outcome.counts.hits, "the same number of hits");
    require(indexed.outcome.counts.totrecs == plain.outcome.counts.totrecs, "the same records examined");

    return 0;
}
