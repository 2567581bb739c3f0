/*
 * Runs the mkdic tool on small dictionaries and bad command lines, and checks its exit status and
 * what it writes. The parameterised test puts each case's bytes into bad.dic and expects one
 * finding. The status tells the outcomes apart: 0 for no faults or for help, 1 for faults, 2 for a
 * file that cannot be read or for bad usage.
 */
#include "tests/support/temp_dir.h"
#include "tests/tools/run_tool.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using namespace std::string_literals;

struct LintCase {
    const char* name;
    // A std::string, because the Nul case holds a zero byte that would end a C string early.
    std::string bytes;
    const char* finding;  // the whole line that --check writes for it
};
// gtest finds this by the argument's type and prints the name instead of the raw bytes.
void PrintTo(const LintCase& c, std::ostream* out)
{
    *out << c.name;
}

class Lint : public testing::TestWithParam<LintCase> {};

TEST_P(Lint, ReportsTheFaultWithItsLine)
{
    TempDir dir;
    dir.write("bad.dic", GetParam().bytes);
    ToolRun run = run_mkdic(dir.path(), "--check bad.dic");
    EXPECT_EQ(run.status, 1);
    // The whole output is compared, so a second finding for the same bytes fails the test too.
    EXPECT_EQ(run.out, "bad.dic:"s + GetParam().finding + "\nbad.dic: 1 faults\n");
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, Lint, testing::Values(
    LintCase{"OutOfOrder", "<abc>x\n<mel>sand\n<ahoj>hi\n<nara>river\n",
             "3: out of order: begins with 'a' after 'm' on line 2, so Czech searches beginning with 'a' stop before it"},
    LintCase{"HighByteAfterLow", "<abc>x\n<\x82t>y\n",
             "2: out of order: begins with 0x82 after 'a' on line 1, so Czech searches beginning with 0x82 stop before it"},
    LintCase{"TooLong", "<a>x\n<b>" + std::string(81, 'y') + "#\n",
             "2: decodes to 90 bytes with its newline, more than 89"},
    LintCase{"NoBracket", "<a>x\n<bez\n", "2: no closing '>' after the Czech part: the record shows no ': '"},
    LintCase{"EmptyLine", "<a>x\n\n<b>y\n", "2: empty line"},
    LintCase{"EmptyLineCrLf", "<a>x\r\n\r\n<b>y\r\n", "2: empty line"},
    LintCase{"Nul", "<a>x\n<b>y\0z\n"s, "2: NUL byte at column 5 (the record's text ends there)"},
    LintCase{"CtrlZInside", "<a>x\n\x1A<b>y\n", "2: byte 0x1A ends the file here: nothing after it is read"},
    LintCase{"NoLastNewline", "<a>x\n<b>y", "2: no newline at the end of the last line: the line is never read"},
    LintCase{"ColonInCzech", "<a>x\n<b:c>y\n",
             "2: ':' in the Czech part: a Czech search takes it for the end of the word"},
    LintCase{"UpperCase", "<a>x\n<bRod>y\n",
             "2: upper-case 'R' in the Czech part: typed search words are lower case"},
    LintCase{"NoLead", "<a>x\nbc>y\n", "2: begins with 'b', not '<': the first character is dropped unread"}),
    [](const auto& info) { return info.param.name; });

// What the reader takes in its stride is no fault: CR LF line ends, a 0x1A
// after the last line, codes that decode to exactly 89 bytes, and the
// English part holding ':' and '>'.
TEST(Lint, PassesAGoodFile)
{
    TempDir dir;
    // One 'y' fewer than in TooLong brings the record from 90 bytes down to 89. The last two
    // records begin with '+' and '%', which must pass although neither is '<'.
    dir.write("good.dic", "<\x82t>y\r\n<b>" + std::string(80, 'y') + "#\n+m>house: home>\r\n%ra>hill\n\x1A");
    ToolRun run = run_mkdic(dir.path(), "--check good.dic");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

TEST(Lint, SaysWhatItCannotRead)
{
    TempDir dir;
    ToolRun run = run_mkdic(dir.path(), "--check missing.dic");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "verbatrove-mkdic: missing.dic: No such file or directory\n");

    run = run_mkdic(dir.path(), "--check .");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "verbatrove-mkdic: .: Is a directory\n");
}

TEST(CommandLine, RefusesBadUsage)
{
    TempDir dir;
    // In turn: no argument, a missing file name, an unknown option, two inputs, options that
    // clash, an option given twice, and two sources at once.
    for (const char* args : {"", "--check", "--bogus x.tsv", "a.tsv b.tsv", "--check x.dic -o y.dic",
                             "-o a.dic -o b.dic x.tsv", "x.tsv --freedict-eng-ces /tmp"}) {
        ToolRun run = run_mkdic(dir.path(), args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("usage: verbatrove-mkdic"), std::string::npos) << args;
        EXPECT_EQ(run.out, "") << args;
    }
    ToolRun help = run_mkdic(dir.path(), "--help");
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match only at the start, so the help must open with the usage
    // line.
    EXPECT_EQ(help.out.rfind("usage: verbatrove-mkdic", 0), 0u);
}

}  // namespace
}  // namespace vt::test
