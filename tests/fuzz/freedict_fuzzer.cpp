// FreeDict files of any bytes through the compiler's reader: an index and a
// data file, plain or as a gzip file of any bytes. Either the reader names
// what is wrong, or every entry it gives is turned round into Czech entries
// whose records fit the screen.
#include "tests/fuzz/fuzz_support.h"

#include "mkdic/freedict_source.h"
#include "mkdic/record_layout.h"
#include "mkdic/turn_round.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include <unistd.h>

using namespace vt;
using namespace vt::mkdic;
using vt::fuzz::require;

// The input: a layout byte, the index up to the first zero byte, then the
// data file. The layout's low bit writes the data as .dict.dz, as it
// stands, instead of .dict.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    bool compressed = (data[0] & 1) != 0;
    ++data;
    --size;
    const auto* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    std::size_t index_size = zero != nullptr ? static_cast<std::size_t>(zero - data) : size;
    std::size_t data_start = zero != nullptr ? index_size + 1 : size;

    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    std::string base = std::string(freedict_eng_ces);
    folder.write((base + ".index").c_str(), data, index_size);
    ::unlinkat(folder.fd(), (base + ".dict").c_str(), 0);
    ::unlinkat(folder.fd(), (base + ".dict.dz").c_str(), 0);
    folder.write((base + (compressed ? ".dict.dz" : ".dict")).c_str(), data + data_start, size - data_start);

    std::vector<FreeDictEntry> entries;
    try {
        entries = read_freedict(folder.path());
    } catch (const std::runtime_error& e) {
        require(std::strlen(e.what()) > 0, "a reader's message names the fault");
        return 0;
    }
    TextCounts text;
    TurnRoundCounts counts;
    LayoutCounts layout;
    for (const Entry& entry : turn_round(entries, text, counts)) {
        require(!entry.czech.empty() && !entry.senses.empty(), "a turned entry has a Czech part and a sense");
        for (const Line& line : lay_out(entry, layout))
            require(line.czech.size() + 2 + line.english.size() <= hit_width, "a record fits the screen");
    }
    return 0;
}
