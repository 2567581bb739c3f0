// The fast scan against the plain one, which decodes every record: on any
// file and any search word both find the same hits, in the same order, and
// the same counts.
//
// Input: one layout byte, the search word up to the first line feed (at
// most 89 bytes, as the prompt keeps), then the dictionary file. When the
// layout byte is odd, empty lines go before the file so that its first
// (layout >> 1) bytes end the reader's first 64 KiB block, and lines, CR LF
// pairs and Ctrl-Z meet the block's end.
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/hit_list.h"

#include "console/console.h"
#include "platform/file.h"
#include "dictionary/record.h"
#include "dictionary/search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace vt;
using vt::fuzz::require;

namespace {

constexpr std::size_t reader_block = 1 << 16;

struct Result {
    SearchOutcome outcome;
    std::vector<std::string> hits;
};

Result search(Files& files, const std::string& word, Scan scan)
{
    // Buffers of exactly their size on the heap, so that a step past their
    // end is caught.
    auto text = std::make_unique<char[]>(line_size);
    std::memcpy(text.get(), word.c_str(), word.size() + 1);
    auto record = std::make_unique<char[]>(record_size);
    test::HitList hits;
    Result r;
    r.outcome = search_dictionary(files, dictionary_name, *reinterpret_cast<Record*>(record.get()),
                                  text.get(), static_cast<int16_t>(word.size()), hits, scan);
    r.hits = std::move(hits.hits);
    return r;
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
    if (word.empty())
        return 0;  // the main loop never looks an empty line up

    std::vector<unsigned char> file;
    if ((layout & 1) != 0)
        file.assign(reader_block - std::min<std::size_t>(layout >> 1, size), '\n');
    file.insert(file.end(), data, data + size);

    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    folder.write(dictionary_name, file.data(), file.size());
    static Files files(folder.fd());
    Result fast = search(files, word, Scan::fast);
    Result plain = search(files, word, Scan::plain);
    require(fast.outcome.open_error == 0 && plain.outcome.open_error == 0, "the file opens");
    require(fast.hits == plain.hits, "the same hit records, in the same order");
    require(fast.outcome.counts.hits == plain.outcome.counts.hits, "the same number of hits");
    require(fast.outcome.counts.totrecs == plain.outcome.counts.totrecs, "the same records examined");
    return 0;
}
