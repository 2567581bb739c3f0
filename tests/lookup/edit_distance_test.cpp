// The edit distance behind the suggestions, counted up to a bound.
#include "lookup/edit_distance.h"

#include <gtest/gtest.h>

#include <vector>

namespace vt::test {
namespace {

using lookup::bounded_edit_distance;

struct DistanceCase {
    const char* a;
    const char* b;
    int bound;
    int distance;   // bound + 1 when farther
};

TEST(EditDistance, CountsEditsUpToTheBound)
{
    for (const DistanceCase& c : std::vector<DistanceCase>{
             {"kocka", "kocka", 2, 0},
             {"kocak", "kocka", 2, 1},      // a swap of neighbours is one edit
             {"slovnk", "slovnik", 2, 1},   // a letter left out
             {"prcae", "prace", 2, 1},
             {"kocak", "mocal", 2, 2},
             {"kocak", "kocici", 2, 3},
             {"ab", "ba", 1, 1},
             {"ca", "abc", 2, 3},           // no edit of a swapped pair again
             {"abcdef", "badcfe", 2, 3},
             {"", "ab", 2, 2},
             {"", "abc", 2, 3},
             {"pes", "pesek", 1, 2},        // lengths alone put it past the bound
             {"abcdefgh", "abcdefgh", 0, 0},
             {"xbcdefgh", "abcdefgh", 0, 1},
         }) {
        EXPECT_EQ(bounded_edit_distance(c.a, c.b, c.bound), c.distance) << c.a << " " << c.b;
        EXPECT_EQ(bounded_edit_distance(c.b, c.a, c.bound), c.distance) << c.b << " " << c.a;
    }
}

}  // namespace
}  // namespace vt::test
