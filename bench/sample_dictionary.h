// A made-up dictionary file of the real one's size and shape, so that the
// benchmarks run anywhere: Czech-like headwords without diacritics in order
// of their first byte, English parts written with the abbreviation codes.
#pragma once

#include <cstddef>
#include <string>

namespace vt::bench {

inline constexpr std::size_t sample_records = 85'000;

// The file's bytes: sample_records records, each first-byte group written
// `repeat` times in a row so that a larger file keeps its order.
std::string sample_dictionary(int repeat = 1);

}  // namespace vt::bench
