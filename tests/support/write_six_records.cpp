// Writes the six-record dictionary to standard output, for the scripts that
// run the program on it (tools/memcheck.sh).
#include "tests/support/six_records.h"

#include <cstdio>

int main()
{
    const auto& text = vt::test::six_records;
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
