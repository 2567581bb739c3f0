// The counts that the README, the manual pages and docs/ state are the
// ones the compiler reports now, and the --help example shows what the
// program prints. No count is written here: each one is read from a run of
// the built compiler, so a grown source list or a changed compiler fails
// this test until the texts say what it makes.
#include "tests/support/read_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace vt::test {
namespace {

std::string source_file(const std::string& name)
{
    std::string text = read_file(VT_SOURCE_DIR "/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

// 82658 as a text writes it: 82,658.
std::string with_commas(long n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

struct Counts {
    long records = 0;
    long entries = 0;
};

// The compiler's first report line: "$vtrove.dic: R records from E entries".
Counts compiled_counts(const std::vector<std::string>& args, std::string& failure)
{
    TempDir dir;
    std::vector<std::string> all = {"--no-hunspell"};
    all.insert(all.end(), args.begin(), args.end());
    ProgramRun run = run_program(VT_MKDIC, all, dir.path());
    std::smatch m;
    static const std::regex first_line(R"(^\$vtrove\.dic: (\d+) records from (\d+) entries)");
    if (run.status != 0 || !std::regex_search(run.out, m, first_line)) {
        failure = run.out + run.err;
        return {};
    }
    return {std::stol(m[1]), std::stol(m[2])};
}

struct Statement {
    const char* file;
    std::string text;  // as the file must write it
};

void expect_stated(const std::vector<Statement>& statements)
{
    for (const Statement& s : statements)
        EXPECT_NE(source_file(s.file).find(s.text), std::string::npos)
            << s.file << " should say \"" << s.text << "\", the count the compiler gives now";
}

// Where dict-freedict-eng-ces puts FreeDict's files, as the scripts and the
// build have it.
std::string freedict_dir()
{
    std::string dir = source_file("tools/freedict-dir");
    return dir.substr(0, dir.find('\n'));
}

TEST(StatedFigures, FullDictionaryFromFreeDictAlone)
{
    const std::string dir = freedict_dir();
    ASSERT_FALSE(dir.empty());
    if (!std::ifstream(dir + "/freedict-eng-ces.index"))
        GTEST_SKIP() << "left out: FreeDict's data is not installed (Debian: dict-freedict-eng-ces)";
    std::string failure;
    Counts c = compiled_counts({"--freedict-eng-ces", dir}, failure);
    if (failure.find("zlib") != std::string::npos)
        GTEST_SKIP() << "left out: the compiler was built without zlib (Debian: zlib1g-dev)";
    ASSERT_GT(c.records, 0) << failure;
    const std::string headwords = with_commas(c.entries) + " Czech headwords";
    const std::string records = with_commas(c.records) + " records";
    expect_stated({
        {"README.md", headwords + " in " + records + " from FreeDict alone"},
        {"docs/dictionary.md", headwords + " in " + records},
        {"docs/dictionary.md", std::string("`$vtrove.dic: ").append(std::to_string(c.records)).append(" records from ")
                                   .append(std::to_string(c.entries)).append(" entries`")},
        {"docs/man/verbatrove.1", headwords},
        {"docs/man/verbatrove-mkdic.1", records + " from FreeDict alone"},
    });
}

TEST(StatedFigures, ShippedSourceList)
{
    std::string failure;
    Counts c = compiled_counts({VT_SOURCE_DIR "/data/czech-english.tsv"}, failure);
    ASSERT_GT(c.entries, 0) << failure;
    // Stated to the nearest thousand, so that it moves less often than the list.
    expect_stated({{"docs/dictionary.md", std::string("about ").append(with_commas((c.entries + 500) / 1000 * 1000)).append(" entries")}});
}

// The example's quoted answer up to its "...", against what the program
// writes for the same word in the shipped data.
TEST(StatedFigures, HelpExampleIsWhatTheProgramPrints)
{
    const std::string help = run_program(VT_LOOKUP, {"--help"}, VT_SOURCE_DIR "/data").out;
    std::smatch m;
    static const std::regex example(R"(\n  verbatrove-lookup (\w+) +(no "\w+"; did you mean: [^.]*)\.\.\.\?\n)");
    ASSERT_TRUE(std::regex_search(help, m, example)) << help;
    ProgramRun run = run_program(VT_LOOKUP, {m[1].str()}, VT_SOURCE_DIR "/data");
    EXPECT_EQ(run.err.rfind(std::string("verbatrove-lookup: ").append(m[2].str()), 0), 0U) << run.err;
}

}  // namespace
}  // namespace vt::test
