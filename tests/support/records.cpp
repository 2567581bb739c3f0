/*
 * Reads a dictionary record by record through next_record, and makes up numbered records for tests
 * that need many.
 */
#include "tests/support/records.h"

#include "platform/file.h"
#include "dictionary/record.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vt::test {

std::vector<std::string> read_records(const TempDir& dir, const char* name)
{
    Files files(dir.fd());
    File* file = files.fopen(name, "rt");
    EXPECT_NE(file, nullptr) << name;
    std::vector<std::string> records;
    Record record = {};
    // EXPECT_NE reports a null file but does not stop the function, so the loop tests it again.
    while (file != nullptr && next_record(*file, record))
        records.emplace_back(record);
    files.fclose(file);
    return records;
}

std::string generated_records(int count, char first)
{
    std::string text;
    char line[40];
    for (int i = 0; i < count; ++i) {
        // Zero padding keeps text order equal to number order up to 99999.
        std::snprintf(line, sizeof line, "<%c%05d>word %d\n", first, i, i);
        text += line;
    }
    return text;
}

}  // namespace vt::test
