// The compiler as built without zlib: FreeDict's compressed data file is
// refused with a message that says why, and an uncompressed one is read.
#include "tests/support/temp_dir.h"
#include "tests/support/read_file.h"
#include "tests/support/run_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vt::mkdic {
namespace {

TEST(WithoutZlib, SaysSoForACompressedDataFileAndReadsAPlainOne)
{
    test::TempDir dir;
    dir.write("freedict-eng-ces.index", "dog\tA\tM\n");
    dir.write("freedict-eng-ces.dict.dz", "\x1f\x8b not read");
    test::ToolRun run = test::run_mkdic(dir.path(), "--freedict-eng-ces . -o full.dic");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "verbatrove-mkdic: ./freedict-eng-ces.dict.dz: cannot read a gzip file: "
                       "verbatrove-mkdic was built without zlib (install zlib1g-dev and build "
                       "again, or gunzip it to .dict beside it)\n");

    dir.remove("freedict-eng-ces.dict.dz");
    dir.write("freedict-eng-ces.dict", "dog <n>\npes\n");
    run = test::run_mkdic(dir.path(), "--freedict-eng-ces . -o full.dic");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string records = test::read_file(dir.path() + "/full.dic");
    records.resize(std::min(records.size(), records.find('\x1A')));  // the side files' set follows
    EXPECT_EQ(records, "<pes>dog (n)\n");
}

}  // namespace
}  // namespace vt::mkdic
