// A hit line with the pieces of its English part as spelled: each piece
// where it spells the bytes at its place, and only there.
#include "lookup/output_format.h"

#include <gtest/gtest.h>

#include <string>

namespace vt::lookup {
namespace {

TEST(HitLine, PutsEachPieceWhereItSpellsTheRecord)
{
    const char* record = "reku: river (acc. of reka) (cast tela)\n";
    struct Case {
        const char* pieces;
        const char* line;
    };
    const Case cases[] = {
        {"", "reku: river (acc. of reka) (cast tela)\n"},
        {"15 řeka", "reku: river (acc. of řeka) (cast tela)\n"},
        {"15 řeka\t22 část\t27 těla", "reku: river (acc. of řeka) (část těla)\n"},
        // at another place, past the end, folding to other letters, out
        // of order or no piece at all: left as the record shows it
        {"14 řeka", "reku: river (acc. of reka) (cast tela)\n"},
        {"30 telami", "reku: river (acc. of reka) (cast tela)\n"},
        {"15 žena", "reku: river (acc. of reka) (cast tela)\n"},
        {"22 část\t15 řeka", "reku: river (acc. of reka) (část tela)\n"},
        {"x řeka", "reku: river (acc. of reka) (cast tela)\n"},
        {"15řeka", "reku: river (acc. of reka) (cast tela)\n"},
    };
    for (const Case& c : cases) {
        std::string out;
        append_hit_line(out, record, "", c.pieces);
        EXPECT_EQ(out, c.line) << c.pieces;
    }
    std::string out;
    append_hit_line(out, record, "řeku", "15 řeka");
    EXPECT_EQ(out, "řeku: river (acc. of řeka) (cast tela)\n");
    out.clear();
    append_hit_line(out, "no colon (acc. of reka)\n", "", "8 řeka");
    EXPECT_EQ(out, "no colon (acc. of reka)\n");
}

}  // namespace
}  // namespace vt::lookup
