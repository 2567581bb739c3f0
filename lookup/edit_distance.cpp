#include "lookup/edit_distance.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vt::lookup {

// The optimal string alignment distance, row by row: each row needs the two
// before it for a swap. Only the band of cells within bound of the diagonal
// can stay within the bound, so only those are worked out; a cell past the
// band's edge holds bound + 1. Once a whole row is past the bound, so is
// every later one.
int bounded_edit_distance(std::string_view a, std::string_view b, int bound)
{
    const int over = bound + 1;
    if (a.size() > b.size())
        std::swap(a, b);
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    constexpr int longest = 255;
    if (m - n > bound || m > longest)
        return over;
    const char* x = a.data();
    const char* y = b.data();
    std::array<int, longest + 2> rows[3];
    int* before = rows[0].data();
    int* last = rows[1].data();
    int* row = rows[2].data();
    for (int j = 0; j <= m; ++j)
        last[j] = std::min(j, over);
    for (int i = 1; i <= n; ++i) {
        int lo = std::max(1, i - bound);
        int hi = std::min(m, i + bound);
        row[lo - 1] = lo == 1 ? std::min(i, over) : over;
        int smallest = row[lo - 1];
        for (int j = lo; j <= hi; ++j) {
            int cost = x[i - 1] == y[j - 1] ? 0 : 1;
            int best = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                best = std::min(best, before[j - 2] + 1);
            row[j] = std::min(best, over);
            smallest = std::min(smallest, row[j]);
        }
        if (hi < m)
            row[hi + 1] = over;
        if (smallest > bound)
            return over;
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[m];
}

}  // namespace vt::lookup
