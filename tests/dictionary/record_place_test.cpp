// Record places as record_offsets gives them are the places next_record
// reads the records at, counted from the start or reached by a seek.
#include "dictionary/record_place.h"

#include "dictionary/record.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

// The raw bytes of one file and the byte offset at which each of its records starts. Offsets count
// raw bytes, so a skipped line still moves the later records on: in "\na>x\n\n\nb>y\n" the empty
// first line puts the first record at 1, and two more empty lines put the second at 7.
struct PlaceCase {
    const char* name;
    std::string bytes;
    std::vector<long long> offsets;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class RecordPlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(RecordPlaces, AreWhereNextRecordReadsThem)
{
    const PlaceCase& c = GetParam();
    std::vector<long long> offsets = record_offsets(c.bytes);
    EXPECT_EQ(offsets, c.offsets);

    test::TempDir dir;
    dir.write(dictionary_name, c.bytes);
    Files files(dir.fd());
    File* file = open_dictionary(files, dictionary_name);
    ASSERT_NE(file, nullptr);
    std::vector<std::string> in_order;
    Record record;
    // Reading straight through gives the reference: the record at index n here must be the one a
    // seek to offsets[n] finds.
    while (next_record(*file, record))
        in_order.push_back(record);
    // The loop below indexes in_order by places from offsets, so it must not run on unequal sizes.
    ASSERT_EQ(in_order.size(), offsets.size());
    for (std::size_t place = 0; place < offsets.size(); ++place) {
        // The loop above has read to the end of the file, so this also needs a seek to make the
        // file readable again from there.
        ASSERT_TRUE(file->seek(offsets[place]));
        ASSERT_TRUE(next_record(*file, record)) << place;
        EXPECT_EQ(std::string(record), in_order[place]) << place;
    }
    files.fclose(file);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RecordPlaces,
    testing::Values(PlaceCase{"NoLines", "", {}},
                    PlaceCase{"OneLineARecord", "a>x\nb>y\n", {0, 4}},
                    PlaceCase{"EmptyLinesAreNoRecords", "\na>x\n\n\nb>y\n", {1, 7}},
                    PlaceCase{"NulsAloneAreNoRecord", std::string("a>x\n\0\0\nb>y\n", 11), {0, 7}},
                    PlaceCase{"ANulAmongTextIsARecord", std::string("\0a>x\n", 5), {0}},
                    PlaceCase{"ALastLineWithoutNewlineIsNone", "a>x\nb>y", {0}}),
    [](const testing::TestParamInfo<PlaceCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace vt
