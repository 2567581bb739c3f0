// verbatrove-lookup -w on a dictionary the compiler made from a small list
// of our own: the order of the hits, which the file beside the dictionary
// helps with, and the pointers of forms, which are no English and name
// their headword as spelled.
#include "tests/support/read_file.h"
#include "tests/support/run_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vt::test {
namespace {

const std::string program = VT_LOOKUP;

// Two words that fold alike (byt, být), a commoner word with a form and a
// rarer one without (malý, drobný), a verb's two aspects, and an entry too
// long for one record (třída).
constexpr const char* words =
    "byt\tflat\n"
    "byty\tflats (pl. of byt)\n"
    "být\tto be\n"
    "bylo\twas (form of být)\n"
    "drobný\tsmall; tiny\n"
    "malý\tsmall\n"
    "malého\tsmall (gen. of malý)\n"
    "malá dívka\tsmall girl; small\n"
    "napsat\tto write (pf.; impf. psát)\n"
    "napiš\twrite (imperative of napsat)\n"
    "psát\tto write (impf.)\n"
    "piš\twrite (imperative of psát)\n"
    "píšu\tI write (I, form of psát)\n"
    "vidět\tto see (impf.)\n"
    "dům\thouse; building\n"
    "jít\tto go (impf.)\n"
    "třída\tclass; classroom; avenue; kind; grade; type; order; bracket; category; street; main street\n"
    "ulice\tstreet\n"
    "řeka\triver\n"
    "řeku\triver (acc. of řeka)\n";

class EnglishOrder : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir;
        dir_->write("words.tsv", words);
        dir_->write("irregular.txt", "být\tbylo\n");
        // hunspell's English list beside a Czech one that gives no forms:
        // house takes a plural and the prefix un-, which makes another word.
        dir_->write("cs_CZ.aff", "SET UTF-8\n");
        dir_->write("cs_CZ.dic", "1\nžádný\n");
        dir_->write("en_US.aff", "SET UTF-8\nPFX U Y 1\nPFX U 0 un .\nSFX S Y 1\nSFX S 0 s .\n");
        dir_->write("en_US.dic", "1\nhouse/SU\n");
        ToolRun run = run_mkdic(dir_->path(), "--hunspell . --irregular irregular.txt words.tsv");
        ASSERT_EQ(run.status, 0) << run.err;
    }
    static void TearDownTestSuite() { delete dir_; }

    static TempDir* dir_;
};

TempDir* EnglishOrder::dir_ = nullptr;

TEST_F(EnglishOrder, PutsTheWordALearnerShouldUseFirst)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    const Case cases[] = {
        // the headword with a form before the one without, a word before a
        // phrase, a form after them all
        {{"-w", "\\small"}, 0, "malý: small\ndrobný: small; tiny\nmalá dívka: small girl; small\n"
                               "malého: small (gen. of malý)\n"},
        // the imperfective before the perfective, both before their forms
        {{"-w", "\\write"}, 0, "psát: to write (impf.)\nnapsat: to write (pf.; impf. psát)\n"
                               "napiš: write (imperative of napsat)\npiš: write (imperative of psát)\n"
                               "píšu: I write (I; form of psát)\n"},
        // a pointer is no English text
        {{"-w", "\\see"}, 0, "vidět: to see (impf.)\n"},
        {{"-w", "\\of"}, 1, ""},
        // an entry's second record starts with its ninth sense, not its first
        {{"-w", "\\street"}, 0, "ulice: street\ntřída: street; main street\n"},
        // an English word typed inflected: its own hits, then its word's
        {{"-w", "\\houses"}, 0, "dům: house; building\n"},
        {{"-w", "\\went"}, 0, "jít: to go (impf.)\n"},
        {{"-w", "\\unhouse"}, 1, ""},
        {{"-x", "-w", "\\went"}, 1, ""},
        // the aspect partner as spelled; --json keeps the record's text
        {{"--json", "-x", "napsat"}, 0,
         "{\"word\":\"napsat\",\"czech\":\"napsat\",\"accented\":\"napsat\","
         "\"english\":\"to write (pf.; impf. psat)\"}\n{\"word\":\"napsat\",\"search\":\"napsat\",\"hits\":1,"
         "\"records\":12}\n"},
        {{"-x", "řeku", "bylo", "byty"}, 0, "== řeku\nřeku: river (acc. of řeka)\n== bylo\nbylo: was (form of být)\n"
                                            "== byty\nbyty: flats (pl. of byt)\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = run_program(program, c.args, dir_->path());
        EXPECT_EQ(run.status, c.status) << c.args[1];
        EXPECT_EQ(run.out, c.out) << c.args[1];
        EXPECT_EQ(run.err, "") << c.args[1];
    }
}

// Without the file beside the dictionary the order falls back to what the
// records tell, and a pointer names its headword as the dictionary holds it.
TEST_F(EnglishOrder, WithoutItsFileTheRecordsAloneTell)
{
    TempDir bare;
    bare.write("$vtrove.dic", read_file(dir_->path() + "/$vtrove.dic"));
    ProgramRun run = run_program(program, {"-w", "\\small", "řeku", "napsat"}, bare.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "== \\small\ndrobny: small; tiny\nmaly: small\nmala divka: small girl; small\n"
                       "maleho: small (gen. of maly)\n== řeku\nreku: river (acc. of reka)\n"
                       "== napsat\nnapsat: to write (pf.; impf. psat)\n");
}

// Everyday English words (tests/lookup/fixtures/everyday-english.tsv) get
// the Czech word a learner should use first from the shipped dictionary.
TEST(EnglishOrderShipped, GivesTheEverydayWordFirst)
{
    std::string build = program.substr(0, program.rfind('/'));
    ProgramRun run = run_program("/bin/bash", {VT_SOURCE_DIR "/tools/english-first.sh",
                                               build + "/share/verbatrove/$vtrove.dic", build},
                                 VT_SOURCE_DIR);
    ASSERT_EQ(run.status, 0) << run.err;
    int first = 0;
    int listed = 0;
    std::size_t figures = run.out.rfind("top-1: ");
    ASSERT_NE(figures, std::string::npos) << run.out;
    ASSERT_EQ(std::sscanf(run.out.c_str() + figures, "top-1: %d of %d", &first, &listed), 2) << run.out;
    EXPECT_GE(first * 10, listed * 9) << run.out;
}

}  // namespace
}  // namespace vt::test
