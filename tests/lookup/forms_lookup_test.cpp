// verbatrove-lookup with the files the compiler writes beside a dictionary:
// a form followed by its headwords' entries, Czech shown as spelled, and
// side files taken only with the dictionary they were made for. The
// dictionary is compiled from tests/fixtures/forms, our own small lists.
#include "tests/support/read_file.h"
#include "tests/support/run_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/set_trailer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vt::test {
namespace {

const std::string program = VT_LOOKUP;
const std::string forms_fixtures = VT_SOURCE_DIR "/tests/fixtures/forms";

class FormsLookUp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir;
        ToolRun run = run_mkdic(dir_->path(), "--hunspell '" + forms_fixtures + "' --irregular '" + forms_fixtures +
                                                  "/irregular.txt' '" + forms_fixtures + "/words.tsv'");
        ASSERT_EQ(run.status, 0) << run.err;
    }
    static void TearDownTestSuite() { delete dir_; }

    static ProgramRun look_up(const std::vector<std::string>& args, const std::string& folder = dir_->path())
    {
        return run_program(program, args, folder);
    }

    static TempDir* dir_;
};

TempDir* FormsLookUp::dir_ = nullptr;

TEST_F(FormsLookUp, AFormShowsItsHeadwordsAfterItsOwnHits)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {{"kočky"}, 0, "kočky → kočka\nkočka: cat\n"},
        {{"nesnaží"}, 0, "nesnaží → snažit se (ne-)\nsnažit se: to try\n"},
        {{"snažit"}, 0, "snažit → snažit se\nsnažit se: to try\n"},
        // a participle of a root of its own: made from the verb, marked so
        {{"nezadaná"}, 0, "nezadaná → zadat (ne-, part.)\nzadat: to enter\n"},
        // typed with accents: the forms spelled so; without: every headword
        {{"ženy"}, 0, "ženy: women\nženy → žena\nžena: woman\n"},
        {{"zeny"}, 0, "ženy: women\nzeny → zen\nzen: Zen\nzeny → žena\nžena: woman\n"},
        {{"zény"}, 0, "ženy: women\n"},
        // být's entries only, not those of byt, which shares its folded part
        {{"jsem"}, 0, "jsem → být\nbýt: to be\n"},
        {{"být"}, 0, "být: to be\nbyt: flat\n"},
        {{"psa", "pes"}, 0, "== psa\npsa → pes\npes: dog\n== pes\npes: dog\n"},
        {{"-x", "kočky"}, 1, ""},
        {{"kočk?"}, 0, "kočka: cat\n"},
        {{"-c", "kočky", "zeny", "-x", "jsem"}, 0, "0 kočky\n1 zeny\n0 jsem\n"},
        {{"-c", "kočky", "zeny"}, 0, "1 kočky\n3 zeny\n"},
        {{"--json", "psa"},
         0,
         "{\"word\":\"psa\",\"czech\":\"pes\",\"accented\":\"pes\",\"english\":\"dog\",\"form_of\":\"pes\"}\n"
         "{\"word\":\"psa\",\"search\":\"psa\",\"hits\":1,\"records\":5}\n"},
        {{"--json", "zadaný"},
         0,
         "{\"word\":\"zadaný\",\"czech\":\"zadat\",\"accented\":\"zadat\",\"english\":\"to enter\","
         "\"form_of\":\"zadat\",\"derived\":\"participle\"}\n"
         "{\"word\":\"zadaný\",\"search\":\"zadany\",\"hits\":1,\"records\":11}\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = look_up(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0];
        EXPECT_EQ(run.out, c.out) << c.args[0];
        if (c.status == 0) {
            EXPECT_EQ(run.err, "") << c.args[0];
        }
    }
}

// A miss's suggestions show as the hit lines do, as spelled, and headwords
// that differ by accents alone are two; a word that is a form is no miss.
TEST_F(FormsLookUp, SuggestionsAsSpelled)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"bty"}, 1, "", "verbatrove-lookup: no \"bty\"; did you mean: být, byt?\n"},
        {{"zna"}, 1, "", "verbatrove-lookup: no \"zna\"; did you mean: žena?\n"},
        {{"kocky"}, 0, "kocky → kočka\nkočka: cat\n", ""},
        {{"-x", "kocky"}, 1, "", "verbatrove-lookup: no \"kocky\"; did you mean: kočka?\n"},
        {{"--json", "bty"},
         1,
         "{\"word\":\"bty\",\"suggestions\":[\"být\",\"byt\"]}\n"
         "{\"word\":\"bty\",\"search\":\"bty\",\"hits\":0,\"records\":2}\n",
         ""},
    };
    for (const Case& c : cases) {
        ProgramRun run = look_up(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_EQ(run.out, c.out) << c.args.back();
        EXPECT_EQ(run.err, c.err) << c.args.back();
    }
}

// A dictionary takes the side files beside it only when they were made for
// it: a copy elsewhere alone, or one changed since, looks up as a dictionary
// without them does.
TEST_F(FormsLookUp, SideFilesGoOnlyWithTheirOwnDictionary)
{
    namespace fs = std::filesystem;
    const std::string plain = "byt: to be\nbyt: flat\n";
    const std::string spelled = "být: to be\nbyt: flat\n";
    TempDir other;
    fs::copy_file(dir_->path() + "/$vtrove.dic", other.path() + "/$vtrove.dic");
    EXPECT_EQ(look_up({"-d", "$vtrove.dic", "být"}, other.path()).out, plain);
    EXPECT_EQ(look_up({"-d", dir_->path() + "/$vtrove.dic", "být"}, other.path()).out, spelled);

    fs::copy_file(dir_->path() + "/$vtrove.acc", other.path() + "/$vtrove.acc");
    fs::copy_file(dir_->path() + "/$vtrove.frm", other.path() + "/$vtrove.frm");
    EXPECT_EQ(look_up({"-d", "$vtrove.dic", "být"}, other.path()).out, spelled);
    EXPECT_EQ(look_up({"-d", "$vtrove.dic", "psa"}, other.path()).status, 0);

    std::string changed = read_file(other.path() + "/$vtrove.dic") + "<zzz>sleep\n";
    other.write("$vtrove.dic", changed);
    EXPECT_EQ(look_up({"-d", "$vtrove.dic", "být"}, other.path()).out, plain);
    EXPECT_EQ(look_up({"-d", "$vtrove.dic", "psa"}, other.path()).status, 1);
}

// Without -d, a dictionary in the current folder with no side files of its
// own takes the installed ones only when it is the installed dictionary
// byte for byte (the shipped one in data/, where tools/run.sh starts).
TEST(ShippedForms, TheCurrentFoldersDictionaryTakesTheInstalledFilesOnlyWhenTheSame)
{
    namespace fs = std::filesystem;
    TempDir dir;
    fs::copy_file(VT_SOURCE_DIR "/data/$vtrove.dic", dir.path() + "/$vtrove.dic");
    ProgramRun same = run_program(program, {"psem", "dům"}, dir.path());
    EXPECT_EQ(same.out, "== psem\npsem → pes\npes: dog\n== dům\ndům: house; building\n");

    // The same size, one letter changed, ended as the compiler ends it:
    // another dictionary.
    std::string changed = read_file(dir.path() + "/$vtrove.dic");
    changed.resize(changed.find('\x1A'));
    changed[changed.find("<pes>dog") + 5] = 'D';
    dir.write("$vtrove.dic", with_set_trailer(changed));
    ProgramRun other = run_program(program, {"psem", "dům"}, dir.path());
    EXPECT_EQ(other.out, "== psem\n== dům\ndum: house; building\n");
}

// A headword whose senses fill two records: its group's line comes once,
// before the first; and the group's lines that cannot be written are an
// error of the run, as the word's own are.
TEST(FormGroups, OneLineBeforeAGroupAndItsWriteErrorsCount)
{
    TempDir dir;
    dir.write("words.tsv", "pes\tdog; hound; cur; mutt; pooch; canine; tyke; mongrel; puppy; whelp; doggy; bowwow; "
                           "tail-wagger; man's best friend\n");
    dir.write("irregular.txt", "pes\tpsa\n");
    ASSERT_EQ(run_mkdic(dir.path(), "--no-hunspell --irregular irregular.txt words.tsv").status, 0);
    ProgramRun run = run_program(program, {"psa"}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "psa → pes\n"
                       "pes: dog; hound; cur; mutt; pooch; canine; tyke; mongrel; puppy; whelp; doggy\n"
                       "pes: bowwow; tail-wagger; man's best friend\n");
    ProgramRun full = run_program("/bin/sh", {"-c", "exec '" + program + "' psa >/dev/full"}, dir.path());
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "verbatrove-lookup: standard output: No space left on device\n");
}

// Typed with accents, the groups of forms spelled so come before the
// word's own records spelled otherwise, which a line then names as its own;
// typed without accents, or with the own records spelled so, the order is
// the one it always was.
TEST(FormGroups, TypedWithAccentsAGroupSpelledSoBeforeOwnRecordsSpelledOtherwise)
{
    TempDir dir;
    dir.write("words.tsv", "Temže\tthe Thames\ntentýž\tthe same\ntýž\tthe same (formal)\n");
    dir.write("irregular.txt", "tentýž\ttémže\ntýž\ttémže\n");
    ASSERT_EQ(run_mkdic(dir.path(), "--no-hunspell --irregular irregular.txt words.tsv").status, 0);
    const std::string groups = "témže → tentýž\ntentýž: the same\ntémže → týž\ntýž: the same (formal)\n";
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"témže"}, groups + "témže ≈ temze\nTemže: the Thames\n"},
        {{"temze"}, "Temže: the Thames\ntemze → tentýž\ntentýž: the same\ntemze → týž\ntýž: the same (formal)\n"},
        {{"Temže"}, "Temže: the Thames\n"},
        {{"-x", "témže"}, "Temže: the Thames\n"},
        {{"-c", "témže"}, "3\n"},
        {{"--json", "témže"},
         "{\"word\":\"témže\",\"czech\":\"tentyz\",\"accented\":\"tentýž\",\"english\":\"the same\","
         "\"form_of\":\"tentýž\"}\n"
         "{\"word\":\"témže\",\"czech\":\"tyz\",\"accented\":\"týž\",\"english\":\"the same (formal)\","
         "\"form_of\":\"týž\"}\n"
         "{\"word\":\"témže\",\"czech\":\"temze\",\"accented\":\"Temže\",\"english\":\"the Thames\"}\n"
         "{\"word\":\"témže\",\"search\":\"temze\",\"hits\":3,\"records\":3}\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = run_program(program, c.args, dir.path());
        EXPECT_EQ(run.status, 0) << c.args.back();
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
}

}  // namespace
}  // namespace vt::test
