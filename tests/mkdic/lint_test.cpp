#include "tests/support/set_trailer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/run_tool.h"
#include "version.h"

#include <gtest/gtest.h>

#include <utility>

namespace vt::test {
namespace {

using namespace std::string_literals;

struct LintCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its suite.
    const char* name;
    std::string bytes;
    const char* finding;  // the whole line that --check writes for it
};
// googletest calls this to describe a parameter. The name alone keeps raw control bytes out of the
// output.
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
    // The output is compared whole, so a second finding for the same bytes would fail the case as
    // well.
    EXPECT_EQ(run.out, "bad.dic:"s + GetParam().finding + "\nbad.dic: 1 faults\n");
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, Lint, testing::Values(
    LintCase{"OutOfOrder", "<abc>x\n<mel>sand\n<ahoj>hi\n<nara>river\n",
             "3: out of order: begins with 'a' after 'm' on line 2, so Czech searches beginning with 'a' stop before it"},
    LintCase{"HighByteAfterLow", "<abc>x\n<\xE1t>y\n",
             "2: out of order: begins with 0xE1 after 'a' on line 1, so Czech searches beginning with 0xE1 stop before it"},
    LintCase{"NoBracket", "<a>x\n<bez\n", "2: no closing '>' after the Czech part: the record shows no ': '"},
    LintCase{"EmptyLine", "<a>x\n\n<b>y\n", "2: empty line"},
    LintCase{"EmptyLineCrLf", "<a>x\r\n\r\n<b>y\r\n", "2: empty line"},
    LintCase{"Nul", "<a>x\n<b>y\0z\n"s, "2: NUL byte at column 5 (the record's text ends there)"},
    LintCase{"CtrlZInside", "<a>x\n\x1A<b>y\n", "2: byte 0x1A ends the file here: nothing after it is read"},
    LintCase{"NoLastNewline", "<a>x\n<b>y", "2: no newline at the end of the last line: the line is never read"},
    // the set's trailer, as the compiler ends a file, naming other records
    LintCase{"TrailerOfOtherRecords", "<a>x\n<b>y\n" + set_trailer(identity_of_records("<a>x\n<b>z\n")),
             "3: the set trailer names other records: side files made for these would be refused"},
    LintCase{"ColonInCzech", "<a>x\n<b:c>y\n",
             "2: ':' in the Czech part: a Czech search takes it for the end of the word"},
    LintCase{"UpperCase", "<a>x\n<bRod>y\n",
             "2: upper-case 'R' in the Czech part: typed search words are lower case"},
    LintCase{"NoLead", "<a>x\nbc>y\n", "2: begins with 'b', not '<': the first character is dropped unread"}),
    [](const auto& param_info) { return param_info.param.name; });

// What the format allows but a reader meets: each warning on its own line,
// and an exit status of its own, so that a hand-made file stays valid.
class LintWarning : public testing::TestWithParam<LintCase> {};

// The finding is compared as the beginning of the output and the summary by its fixed middle part,
// so the record count and the breakdown in brackets are left open.
TEST_P(LintWarning, ReportsItWithItsOwnStatus)
{
    TempDir dir;
    dir.write("odd.dic", GetParam().bytes);
    ToolRun run = run_mkdic(dir.path(), "--check odd.dic");
    EXPECT_EQ(run.status, 3);
    std::string first = "odd.dic:"s + GetParam().finding + "\n";
    EXPECT_EQ(run.out.substr(0, first.size()), first);
    EXPECT_NE(run.out.find(" records, no faults, 1 warnings ("), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

// "b: " and 76 letters make 79 columns, one too many. Two senses count as the same when they
// differ merely in labels or remarks, as the two waters do, or in a capital that starts a
// sentence.
INSTANTIATE_TEST_SUITE_P(OneWarningEach, LintWarning, testing::Values(
    LintCase{"WiderThanTheScreen", "<a>x\n<b>" + std::string(76, 'y') + "\n",
             "2: warning: shows in 79 columns, more than 78: its hit line wraps on an 80-column screen"},
    LintCase{"SenseTwice", "<voda>aqua (n);water (n) [chem];water (v obchode)\n",
             "1: warning: gives \"water\" twice for \"voda\""},
    LintCase{"SentenceTwice", "<jak se mas>How are you?;how are you? [coll]\n",
             "1: warning: gives \"how are you?\" twice for \"jak se mas\""},
    LintCase{"AccentInEnglish", "<kavarna>caf\x82\n",
             "1: warning: accented letter 0x82 in the English part: the keyboard types it as 'e', so no typed word finds it"},
    LintCase{"AccentInCzech", "<k\xA0va>coffee\n",
             "1: warning: accented letter 0xA0 in the Czech part: the keyboard types it as 'a', so no typed word finds it"}),
    [](const auto& param_info) { return param_info.param.name; });

// What the reader takes in its stride is no fault: CR LF line ends, a 0x1A
// after the last line, a record of exactly 78 columns, and the English part
// holding ':' and '>'. Case that means something is no sense twice (Bar is
// the lawyers, bar a counter), nor a letter without a base letter (\xE1 is ß).
// The set's trailer that names the records before it is no fault.
TEST(Lint, PassesTheTrailerOfItsOwnRecords)
{
    TempDir dir;
    dir.write("good.dic", with_set_trailer("<a>x\n<b>y\n"));
    ToolRun run = run_mkdic(dir.path(), "--check good.dic");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "good.dic: 2 records, no faults\n");
}

// What the reader takes in its stride is no fault: CR LF line ends, a 0x1A
// after the last line, a record of exactly 78 columns, and the English part
// holding ':' and '>'. Case that means something is no sense twice (Bar is
// the lawyers, bar a counter), nor a letter without a base letter (\xE1 is ß).
TEST(Lint, PassesAGoodFile)
{
    TempDir dir;
    // '#' is read as " the ", so the long line shows 3 + 70 + 5 = 78 columns, exactly the limit.
    // '+' and '%' open the records for dom and hora, which therefore stand in order after b.
    dir.write("good.dic", "<\xE1t>y\r\n<advokacie>Bar;bar (n)\n<b>" + std::string(70, 'y') +
                          "#\n+m>house: home>\r\n%ra>hill\n\x1A");
    ToolRun run = run_mkdic(dir.path(), "--check good.dic");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "good.dic: 5 records, no faults\n");
}

// A line too long for the record is a fault, and too wide for the screen
// as well; the summary counts each kind of warning.
TEST(Lint, CountsFaultsAndWarningsApart)
{
    TempDir dir;
    // The same sum with 81 letters gives 3 + 81 + 5 = 89 columns, or 90 bytes with the newline:
    // one over the record's limit, and over the screen's as well. One line thus has both a fault
    // and a warning, and the fault decides the status.
    dir.write("bad.dic", "<a>x\n<b>" + std::string(81, 'y') + "#\n");
    ToolRun run = run_mkdic(dir.path(), "--check bad.dic");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "bad.dic:2: decodes to 90 bytes with its newline, more than 89\n"
              "bad.dic:2: warning: shows in 89 columns, more than 78: its hit line wraps on an 80-column screen\n"
              "bad.dic: 1 faults, 1 warnings (1 wider than 78 columns, 0 giving a sense twice, 0 with a letter no typed word finds)\n");

    dir.write("odd.dic", "<a>caf\x82;cafe;caf\x82 (n)\n<b>" + std::string(76, 'y') + "\n");
    run = run_mkdic(dir.path(), "--check odd.dic");
    EXPECT_EQ(run.status, 3);
    // The summary is the last line that begins with the file's name and a blank; findings have the
    // line number straight after the colon.
    EXPECT_EQ(run.out.substr(run.out.rfind("odd.dic: ")),
              "odd.dic: 2 records, no faults, 3 warnings (1 wider than 78 columns, 1 giving a sense twice, 1 with a letter no typed word finds)\n");
}

TEST(Lint, SaysWhatItCannotRead)
{
    TempDir dir;
    ToolRun run = run_mkdic(dir.path(), "--check missing.dic");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "verbatrove-mkdic: missing.dic: No such file or directory\n");

    // A folder can be opened but not read as a file, so it needs a message of its own.
    run = run_mkdic(dir.path(), "--check .");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "verbatrove-mkdic: .: Is a directory\n");
}

TEST(CommandLine, RefusesBadUsage)
{
    TempDir dir;
    const std::string hint = "Try 'verbatrove-mkdic --help' for more information.\n";
    const std::pair<const char*, const char*> cases[] = {
        {"", "no source list given"},
        {"--check", "option --check needs a file name"},
        {"x.tsv -o", "option -o needs a file name"},
        {"--bogus x.tsv", "unknown option --bogus"},
        {"a.tsv b.tsv", "give one source, one folder or one file to check"},
        {"--check x.dic -o y.dic", "--check writes nothing: -o does not go with it"},
        {"-o a.dic -o b.dic x.tsv", "-o given twice"},
        {"--freedict-eng-ces /tmp a.tsv b.tsv", "give one source, one folder or one file to check"},
        {"--check x.dic --freedict-eng-ces /tmp", "give one source, one folder or one file to check"},
    };
    for (const auto& [args, message] : cases) {
        ToolRun run = run_mkdic(dir.path(), args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.err, "verbatrove-mkdic: "s + message + "\n" + hint) << args;
        EXPECT_EQ(run.out, "") << args;
    }
    ToolRun help = run_mkdic(dir.path(), "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: verbatrove-mkdic", 0), 0u);
    ToolRun version = run_mkdic(dir.path(), "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "verbatrove-mkdic "s + program_version + "\n");
    EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace vt::test
