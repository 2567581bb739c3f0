#include "tests/support/records.h"

#include "console/file.h"
#include "dictionary/record.h"

#include <gtest/gtest.h>

namespace vt::test {

std::vector<std::string> read_records(const TempDir& dir, const char* name)
{
    Files files(dir.fd());
    File* file = files.fopen(name, "rt");
    EXPECT_NE(file, nullptr) << name;
    std::vector<std::string> records;
    Record record = {};
    while (file != nullptr && next_record(*file, record))
        records.emplace_back(record);
    files.fclose(file);
    return records;
}

}  // namespace vt::test
