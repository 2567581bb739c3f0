// The side files found beside a dictionary and taken for it: only with a
// header of their kind, and let go when cut short under their reader.
#include "tests/support/side_files_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace vt::test {
namespace {

constexpr const char* dictionary = side_files_dictionary;

// Side files cut short in place under their reader cost no signal: what is
// gone is not found, and what was read before is still answered.
TEST(SideFiles, CutShortUnderTheReaderTheyGiveWhatIsLeft)
{
    std::string forms;
    for (char c = 'a'; c <= 'z'; ++c)
        forms += std::string(3, c) + "\t" + std::string(3, c) + "\tpes\t1\t4\n";
    TempDir dir;
    side_files_with(dir, forms, "");
    std::string accents = "";
    for (std::uint32_t v : {2u, 0u, 4u, 4u})
        for (int shift = 0; shift < 32; shift += 8)
            accents += static_cast<char>((v >> shift) & 0xFF);
    dir.write("d.acc", side_file_header(accents_kind, identity_of_records("<a>b\n")) + accents + "pés");
    Files files(dir.fd());
    SideFiles side = open_side_files(files, dictionary);
    ASSERT_TRUE(side.forms && side.accents);
    EXPECT_EQ(side.accents->spelled(0), "pés");
    for (const char* name : {"/d.frm", "/d.acc"})
        ASSERT_EQ(::truncate((dir.path() + name).c_str(), 60), 0);
    EXPECT_TRUE(side.forms->forms_of("zzz").empty());
    EXPECT_TRUE(side.forms->forms_of("mmm").empty());
    EXPECT_EQ(side.accents->spelled(0), "pés");
    ASSERT_EQ(::truncate((dir.path() + "/d.frm").c_str(), 0), 0);
    EXPECT_TRUE(side.forms->forms_of("aaa").empty());
}

// A side file is taken only with a first line of its own kind and version.
TEST(SideFiles, AHeaderOfAnotherKindOrVersionIsRefused)
{
    DictionaryIdentity identity = identity_of_records("<a>b\n");
    std::string numbers = side_file_header(forms_kind, identity).substr(std::string("VerbaTrove forms 4 ").size());
    for (const std::string& header : {"VerbaTrove index 4 " + numbers, "VerbaTrove forms 3 " + numbers,
                                      "VerbaTrove forms 5 " + numbers, "VerbaTrove forms 4 0 " + numbers}) {
        TempDir dir;
        side_files_with(dir, "", "");
        dir.write("d.frm", header + "samples 0\npsa\tpsa\tpes\t1\t4\n");
        Files files(dir.fd());
        EXPECT_FALSE(open_side_files(files, dictionary).forms) << header;
    }
}

}  // namespace
}  // namespace vt::test
