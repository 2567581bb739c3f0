/*
 * Checks how the raw lines of a dictionary file become records, by writing exact bytes to a
 * temporary directory and comparing what is read back through records_of. One parameterised test
 * covers the decoding of a line; the tests after it cover line ends, the end of the file, dropped
 * bytes and the 89-byte limit. The split of a display form works on plain strings without a file,
 * and failures to open are judged by a null result together with errno.
 */
#include "dictionary/record.h"

#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <ostream>
#include <string>
#include <vector>

namespace vt {
namespace {

// Every record of a dictionary file holding exactly these bytes.
std::vector<std::string> records_of(std::string_view bytes)
{
    test::TempDir dir;
    dir.write(dictionary_name, bytes);
    Files files(dir.fd());
    // This open only checks that the file can be opened; read_records is given the directory and
    // the name, not this handle.
    File* file = open_dictionary(files, dictionary_name);
    EXPECT_NE(file, nullptr);
    files.fclose(file);
    return test::read_records(dir, dictionary_name);
}

// Both texts are without the final newline; the test adds it to each.
struct DecodeCase {
    const char* line;
    const char* display;
};

// Made a std::string first because GoogleTest prints a bare char pointer with its address;
// PrintToString also escapes bytes such as \xFF.
void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.line));
}

class Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, GivesTheDisplayForm)
{
    auto records = records_of(std::string(GetParam().line) + "\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], std::string(GetParam().display) + "\n");
}

// In the first case '%' stands for "<ho", so the line reads "<hora>"; the lead '<' is dropped, '>'
// becomes ": ", ';' becomes "; " and '=' becomes "see ". Only the first '>' after a Czech
// character separates, which is why "<a>x>y" keeps its second one.
INSTANTIATE_TEST_SUITE_P(Lines, Decoding, testing::Values(
    DecodeCase{"%ra>mountain;=hill", "hora: mountain; see hill"},
    DecodeCase{"+_!>to get", "dostat: to get"},
    DecodeCase{"%l\"@>to shave", "holit se: to shave"},
    DecodeCase{"<tady>here;in#house", "tady: here; in the house"},
    DecodeCase{"<krok>step;firs/tep", "krok: step; first step"},
    DecodeCase{"<tam>\\re", "tam: there"},
    DecodeCase{"<kdy>wh,", "kdy: when"},
    DecodeCase{"<a>x>y", "a: x>y"},
    DecodeCase{"<a>x", "a: x"},
    DecodeCase{"<abc", "abc"},
    DecodeCase{"<abc>", "abc: "},
    DecodeCase{"<>x", ">x"},               // the bracket must follow a Czech character
    DecodeCase{"<a;b>c", "a; b: c"},
    DecodeCase{"<x>a+b%c", "x: a<dob<hoc"},  // inside a line the codes give their '<'
    DecodeCase{"<\xFF\x80>\xFFz", "\xFF\x80: \xFFz"},
    DecodeCase{"<a\rb>c", "a\rb: c"}));     // a lone CR is an ordinary character

TEST(Records, LineEndsInCrLfOrLfGiveTheSameRecords)
{
    std::vector<std::string> expected = {"abra: bush\n", "mel: sand\n", "nara: river\n"};
    EXPECT_EQ(records_of("<abra>bush\n<mel>sand\n<nara>river\n"), expected);
    EXPECT_EQ(records_of("<abra>bush\r\n<mel>sand\r\n<nara>river\r\n"), expected);
}

TEST(Records, CrLfIsFoldedAcrossTheReadersBufferBoundary)
{
    // Put a CR as the last byte of the first 64 KiB chunk.
    std::string line = "<a>" + std::string(60, 'x') + "\r\n";
    std::string file;
    while (file.size() + line.size() < (1u << 16))
        file += line;
    // Each line is 65 bytes, so the loop stops at 1008 lines, 65520 bytes, and pad is 15. "<b>"
    // and 12 'y' fill those, the CR lands at offset 65535, and its LF opens the next chunk.
    std::size_t pad = (1u << 16) - file.size() - 1;
    file += "<b>" + std::string(pad - 3, 'y') + "\r\n<c>z\r\n";
    auto records = records_of(file);
    ASSERT_GE(records.size(), 2u);
    for (const std::string& r : records)
        EXPECT_EQ(r.find('\r'), std::string::npos) << r;
    EXPECT_EQ(records.back(), "c: z\n");
}

TEST(Records, CtrlZEndsTheFileAndHidesItsOwnLine)
{
    // The line holding the Ctrl-Z has no newline before the end it marks, so it is no record, and
    // "<c>w" after it is not read.
    EXPECT_EQ(records_of("<a>x\n<b>y\x1A" "z\n<c>w\n"), std::vector<std::string>{"a: x\n"});
    EXPECT_EQ(records_of("<a>x\n\x1A"), std::vector<std::string>{"a: x\n"});
}

TEST(Records, ALastLineWithoutNewlineIsNoRecord)
{
    EXPECT_EQ(records_of("<a>x\n<b>y"), std::vector<std::string>{"a: x\n"});
    EXPECT_TRUE(records_of("<b>y").empty());
    EXPECT_TRUE(records_of("").empty());
}

TEST(Records, EmptyLinesAreNoRecords)
{
    // The "\r\n" line counts as empty too: its CR is folded into the line end, while a lone CR
    // would be text.
    EXPECT_EQ(records_of("\n<a>x\n\n\r\n<b>y\n"), (std::vector<std::string>{"a: x\n", "b: y\n"}));
}

TEST(Records, NulBytesAreDroppedSoTheRecordKeepsItsNewline)
{
    // The length is given because a string built from the bare literal would end at the NUL.
    EXPECT_EQ(records_of(std::string("<a>x\0y\n", 7)), std::vector<std::string>{"a: xy\n"});
}

TEST(Records, ALineOf89BytesIsDeliveredWhole)
{
    // 84 letters, so the raw line is 4 + 84 + 1 = 89 bytes. The record is as long, since the
    // dropped lead makes up for '>' growing into ": ".
    std::string english(89 - 1 - 3 - 1, 'e');  // lead, "ab", bracket, newline
    auto records = records_of("<ab>" + english + "\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], "ab: " + english + "\n");
    EXPECT_EQ(records[0].size(), 89u);
}

TEST(Records, AnOverlongLineIsCutToFitAndTheNextStartsCleanly)
{
    // 200 bytes of text, and codes that expand past the limit.
    std::string long_line = "<ab>" + std::string(200, 'e');
    std::string codes = "<cd>" + std::string(40, '#');  // 40 x " the "
    auto records = records_of(long_line + "\n" + codes + "\n<ef>ok\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], "ab: " + std::string(88 - 4, 'e') + "\n");
    // After "cd: " there is room for 84 bytes before the newline, no multiple of the five each '#'
    // gives, so the cut falls inside an expansion and the record still fills all 89.
    EXPECT_EQ(records[1].size(), 89u);
    EXPECT_EQ(records[1].back(), '\n');
    EXPECT_EQ(records[1].substr(0, 9), "cd:  the ");
    EXPECT_EQ(records[2], "ef: ok\n");
}

// The first colon splits a display form, and the blank after it belongs to
// neither part; a form without one is all Czech.
TEST(Records, ADisplayFormSplitsAtItsFirstColon)
{
    struct Case {
        const char* form;
        const char* czech;
        const char* english;
        bool separated;
    };
    // "a:\n" and "zzz\n" both have an empty English part; only separated tells them apart. "a:b"
    // shows that the blank after the colon may be missing, and the final newline is in neither
    // part.
    for (const Case& c : {
             Case{"kocka: cat; feline\n", "kocka", "cat; feline", true},
             Case{"a:\n", "a", "", true},
             Case{"x: y: z\n", "x", "y: z", true},
             Case{"a:b", "a", "b", true},
             Case{"zzz\n", "zzz", "", false},
             Case{"", "", "", false},
         }) {
        DisplayParts parts = parts_of(c.form);
        EXPECT_EQ(parts.czech, c.czech) << c.form;
        EXPECT_EQ(parts.english, c.english) << c.form;
        EXPECT_EQ(parts.separated, c.separated) << c.form;
    }
}

TEST(Records, AMissingDictionaryDoesNotOpenAndSaysWhy)
{
    test::TempDir dir;
    Files files(dir.fd());
    // Cleared so that an ENOENT left by an earlier call cannot pass for this one's.
    errno = 0;
    EXPECT_EQ(open_dictionary(files, dictionary_name), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

TEST(Records, ADirectoryUnderTheNameDoesNotOpen)
{
    test::TempDir dir;
    // On Linux a read-only open of a directory succeeds and only reading it fails with EISDIR; the
    // test wants that error already from open_dictionary.
    ASSERT_EQ(::mkdirat(dir.fd(), dictionary_name, 0755), 0);
    Files files(dir.fd());
    errno = 0;
    EXPECT_EQ(open_dictionary(files, dictionary_name), nullptr);
    EXPECT_EQ(errno, EISDIR);
}

}  // namespace
}  // namespace vt
