// The forms beside a dictionary: a hunspell list expanded by its affix
// rules, on a small affix file and word list of our own
// (tests/fixtures/forms), the irregular list, and the sorted table the
// compiler writes.
#include "platform/charset.h"
#include "mkdic/affix_expander.h"
#include "mkdic/forms_table.h"
#include "mkdic/hunspell_files.h"
#include "mkdic/own_roots.h"
#include "mkdic/pointed_forms.h"
#include "mkdic/tsv_source.h"
#include "mkdic/utf8.h"
#include "tests/support/read_file.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vt::test {
namespace {

using namespace vt::mkdic;

const std::string forms_fixtures = VT_SOURCE_DIR "/tests/fixtures/forms";

std::set<std::string> forms_of(const HunspellDictionary& hunspell, const std::string& word,
                               Expansion expansion = Expansion::full)
{
    std::set<std::string> forms;
    for (const DicWord& w : hunspell.words)
        if (encode_utf8(w.word) == word)
            expand_word(hunspell.affixes, w, [&](const std::u32string& f) { forms.insert(encode_utf8(f)); }, expansion);
    return forms;
}

TEST(AffixExpander, GivesEveryFormTheFlagsAllow)
{
    HunspellDictionary hunspell = read_hunspell(forms_fixtures);
    struct Case {
        const char* word;
        Expansion expansion;
        std::set<std::string> forms;
    };
    // kočka has four forms without the prefix and the same four with it, eight in all; ryba has
    // four and three, since rybas takes no prefix. Novák stands twice to set the two expansions
    // apart: Novákova and Novákovo need the second suffix, so single_suffix leaves two of the four
    // forms.
    const Case cases[] = {
        // a suffix whose condition sees the accented č, each with the prefix too
        {"kočka", Expansion::full,
         {"kočka", "kočky", "kočkou", "koček", "nekočka", "nekočky", "nekočkou", "nekoček"}},
        // a second suffix on the first; without it, what unmunch gives
        {"Novák", Expansion::full, {"Novák", "Novákův", "Novákova", "Novákovo"}},
        {"Novák", Expansion::single_suffix, {"Novák", "Novákův"}},
        {"snažit", Expansion::full, {"snažit", "snaží", "snažíš", "nesnažit", "nesnaží", "nesnažíš"}},
        // X allows no cross product: no "nerybas"
        {"ryba", Expansion::full, {"ryba", "ryby", "rybou", "rybas", "neryba", "neryby", "nerybou"}},
        {"zakázané", Expansion::full, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(forms_of(hunspell, c.word, c.expansion), c.forms) << c.word;
}

// The rules' edges, each on an affix file of its own: a rule never strips
// the whole word; a prefix class without the cross product goes on the bare
// word alone; a second suffix takes the prefixes only where its first's
// class allows the cross product; a class that continues into itself goes
// one level deep.
TEST(AffixExpander, KeepsTheRulesEdges)
{
    struct Case {
        const char* affixes;
        DicWord word;
        std::set<std::string> forms;
    };
    const Case cases[] = {
        {"SFX A Y 1\nSFX A ryba y ryba\n", {U"ryba", U"A"}, {"ryba"}},
        {"SFX A Y 1\nSFX A a y a\nPFX N N 1\nPFX N 0 ne .\n", {U"ryba", U"AN"}, {"ryba", "ryby", "neryba"}},
        {"SFX P N 1\nSFX P 0 ův/B .\nSFX B Y 1\nSFX B ův ova ův\nPFX N Y 1\nPFX N 0 ne .\n",
         {U"Novák", U"PN"},
         {"Novák", "neNovák", "Novákův", "Novákova"}},
        {"SFX A Y 1\nSFX A 0 a/A .\n", {U"les", U"A"}, {"les", "lesa", "lesaa"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> forms;
        expand_word(parse_affix_file(std::string("SET UTF-8\n") + c.affixes), c.word,
                    [&](const std::u32string& f) { forms.insert(encode_utf8(f)); });
        EXPECT_EQ(forms, c.forms) << c.affixes;
    }
}

// A flag given many times counts once: the forms, and how often each
// comes, are those of the flag given once.
TEST(AffixExpander, ARepeatedFlagCountsOnce)
{
    HunspellDictionary hunspell = read_hunspell(forms_fixtures);
    auto calls = [&](const std::u32string& flags) {
        std::multiset<std::string> forms;
        expand_word(hunspell.affixes, {U"kočka", flags}, [&](const std::u32string& f) { forms.insert(encode_utf8(f)); });
        return forms;
    };
    EXPECT_EQ(calls(std::u32string(64000, U'A') + U"N" + std::u32string(64000, U'N')), calls(U"AN"));
    EXPECT_EQ(calls(U"A\U0001F600zN"), calls(U"AN"));  // flags that name no class
}

// Classes that run into each other give a word more forms than any Czech
// word has: the expansion stops at the bound and names the word.
TEST(AffixExpander, StopsAtTheBoundOnFormsAndNamesTheWord)
{
    std::string affixes = "SET UTF-8\nSFX A Y 200\n";
    for (int i = 0; i < 200; ++i)
        affixes += "SFX A 0 a" + std::to_string(i) + "/B .\n";
    affixes += "SFX B Y 200\n";
    for (int i = 0; i < 200; ++i)
        affixes += "SFX B 0 b" + std::to_string(i) + " .\n";
    AffixFile file = parse_affix_file(affixes);
    std::size_t forms = 0;
    try {
        expand_word(file, {U"slovo", U"A"}, [&](const std::u32string&) { ++forms; });
        ADD_FAILURE() << "no bound";
    } catch (const HunspellError& e) {
        EXPECT_NE(std::string(e.what()).find("\"slovo\" has more than 20000 forms"), std::string::npos) << e.what();
    }
    EXPECT_EQ(forms, forms_per_word_limit);

    TempDir dir;
    std::filesystem::create_directory(dir.path() + "/runaway");
    dir.write("runaway/cs_CZ.aff", affixes);
    dir.write("runaway/cs_CZ.dic", "1\nslovo/A\n");
    dir.write("words.tsv", "slovo\tword\n");
    ToolRun run = run_mkdic(dir.path(), "--hunspell runaway words.tsv");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"slovo\" has more than"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/$vtrove.dic"));
}

// parse_affix_file gets bare text, so its messages begin with the line number; the file's name
// comes in front when a folder is read, as the broken folder in the FormsFile test shows.
TEST(HunspellFiles, AFaultNamesItsFileAndLine)
{
    struct Case {
        const char* affixes;
        const char* message;
    };
    const Case cases[] = {
        {"SFX A Y 2\nSFX A a y a\n", "line 2: the file ends inside an affix class"},
        {"SFX A Y 2\nSFX A a y a\nPFX N Y 1\n", "line 3: an affix class has fewer rules than its count"},
        {"SFX A Y 1\nSFX A a y [^ab\n", "line 2: a condition's [ is never closed"},
        {"SFX A Y x\n", "line 1: \"x\" is not a count"},
        {"FLAG long\n", "line 1: FLAG long is not read, only flags of one character"},
    };
    for (const Case& c : cases) {
        try {
            parse_affix_file(c.affixes);
            // Reached when the faulty text was accepted. ADD_FAILURE records that without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.affixes;
        } catch (const HunspellError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The word list has to open with a count, which "many" is not.
    EXPECT_THROW(parse_dic_file("many\nword\n"), HunspellError);
}

TEST(HunspellFiles, ReadsALatin2Set)
{
    TempDir dir;
    // 0xE8 is č in ISO 8859-2. The rule takes the a off words ending in čka and adds y, so kočky
    // comes out only if the condition here and the word in the .dic are both decoded by SET.
    dir.write("cs_CZ.aff", "SET ISO8859-2\nSFX A Y 1\nSFX A a y \xE8" "ka\n");
    dir.write("cs_CZ.dic", "1\nko\xE8ka/A\n");
    HunspellDictionary hunspell = read_hunspell(dir.path());
    EXPECT_EQ(forms_of(hunspell, "kočka"), (std::set<std::string>{"kočka", "kočky"}));
}

std::vector<IrregularForms> irregular_fixture()
{
    std::istringstream in(read_file(forms_fixtures + "/irregular.txt"));
    return read_irregular_forms(in);
}

TEST(FormsTable, LeadsEachFoldedFormToTheDictionarysHeadwords)
{
    HunspellDictionary hunspell = read_hunspell(forms_fixtures);
    std::vector<std::string> headwords = {"kočka", "snažit se", "Novák", "ryba", "žena", "zen", "být", "byt", "pes"};
    // A hunspell word also serves a reflexive headword: the forms of snažit lead to "snažit se".
    // That headword folds to "snazit se", so snazit is not its own folded form and stays in the
    // table, while kocka, the fold of kočka, is left out. zeny has two rows, one for zen and one
    // for žena.
    std::vector<FormOf> table = forms_table(headwords, &hunspell, irregular_fixture());
    std::vector<std::string> lines;
    for (const FormOf& f : table)
        lines.push_back(f.folded + " " + f.form + " " + f.headword);
    // In byte order; no form of its own folded headword (kocka, zen, ryba).
    const std::vector<std::string> expected = {
        "je je být", "jsem jsem být", "kocek koček kočka",
        "kockou kočkou kočka", "kocky kočky kočka", "nekocek nekoček kočka",
        "nekocka nekočka kočka", "nekockou nekočkou kočka", "nekocky nekočky kočka",
        "neryba neryba ryba", "nerybou nerybou ryba", "neryby neryby ryba",
        "nesnazi nesnaží snažit se", "nesnazis nesnažíš snažit se", "nesnazit nesnažit snažit se",
        "novaci nováci Novák", "novakova novákova Novák", "novakovo novákovo Novák",
        "novakuv novákův Novák", "psa psa pes", "psovi psovi pes",
        "rybas rybas ryba", "rybou rybou ryba", "ryby ryby ryba",
        "snazi snaží snažit se", "snazis snažíš snažit se", "snazit snažit snažit se",
        "zenou ženou žena", "zeny zeny zen", "zeny ženy žena",
    };
    EXPECT_EQ(lines, expected);
}

// A negated form leads to the ne- headword where there is one, a verb's
// to the verb; a form never leads to another form.
TEST(FormsTable, EachFormLeadsToAHeadwordAndSaysWhenItIsNegated)
{
    HunspellDictionary hunspell;
    hunspell.affixes = parse_affix_file("SET UTF-8\nPFX N Y 1\nPFX N 0 ne .\n"
                                        "SFX S Y 1\nSFX S 0 m í\nSFX B Y 1\nSFX B u ou u\n"
                                        "SFX H Y 2\nSFX H 0 u .\nSFX H 0 em .\nSFX Z Y 2\nSFX Z a 0 a\nSFX Z a u a\n"
                                        "SFX D Y 1\nSFX D a ou a\nSFX Y Y 1\nSFX Y ý ou ý\n"
                                        "SFX K Y 3\nSFX K ý ého ý\nSFX K ý ost ý\nSFX K ý osti ý\n");
    hunspell.words = parse_dic_file("10\nštěstí/NS\npřítele/N\nmá/N\nobejdu/B\nkrásný/N\nmód/H\nmóda/Z\n"
                                    "daný/Y\nDana/D\nmožný/K\n");
    std::istringstream irregular_text("mít\tmá nemá\nbýt\tbude nebude je není\nobejít\tobejdu obejdou\n"
                                      "dobrý\tlepší nejlepší\n");
    std::vector<IrregularForms> irregular = read_irregular_forms(irregular_text);
    std::vector<std::string> headwords = {"štěstí", "neštěstí", "přítel", "nepřítel", "přítele", "mít", "má",
                                          "být",    "nebýt",    "obejít", "obejdu",   "krásný", "dobrý",
                                          "mód",    "móda",     "daný",   "Dana",     "nemá",   "není",
                                          "možný",  "možnost"};
    // the records of nemá and není point to mít and být: negated forms all
    // the same
    std::vector<PointedForm> pointed = {{"přítele", "pritel"}, {"nemá", "mit"}, {"není", "byt"}};
    std::vector<std::string> lines;
    for (const FormOf& f : forms_table(headwords, &hunspell, irregular, pointed))
        lines.push_back(f.form + " " + f.headword + (f.negated ? " (ne-)" : ""));
    const std::vector<std::string> expected = {
        // módu stays a form of mód, which has forms of its own that móda
        // has not (módem), though mód is a form of móda too; a name's
        // headword comes last
        "bude být",       "danou daný",           "danou Dana",     "je být",         "lepší dobrý",
        // an adjective's -ost forms lead to the -ost noun
        "má mít",         "mód móda",             "módem mód",      "módu mód",       "módu móda",      "možného možný",
        "možnosti možnost", "nebude být (ne-)",
        "nejlepší dobrý", "nekrásný krásný (ne-)", "nemá mít (ne-)", "není být (ne-)", "nepřítele nepřítel",
        "neštěstím neštěstí", "obejdou obejít",   "obejdu obejít",  "přítele přítel",
        "štěstím štěstí",
    };
    EXPECT_EQ(lines, expected);
}

// A headword whose forms are all forms of another headword is a form of
// that one: ženu leads to žena, not to the headword ženy too.
TEST(FormsTable, AHeadwordWhoseFormsAreAnothersLeadsNowhere)
{
    HunspellDictionary hunspell;
    hunspell.affixes = parse_affix_file("SET UTF-8\nSFX Z Y 3\nSFX Z a y a\nSFX Z a u a\nSFX Z a 0 a\n"
                                        "SFX W Y 1\nSFX W y u y\n");
    hunspell.words = parse_dic_file("2\nžena/Z\nženy/W\n");
    std::vector<std::string> lines;
    for (const FormOf& f : forms_table(std::vector<std::string>{"žena", "ženy"}, &hunspell, {}))
        lines.push_back(f.form + " " + f.headword);
    EXPECT_EQ(lines, (std::vector<std::string>{"žen žena", "ženu žena", "ženy žena"}));
}

TEST(FormsTable, RootsOfTheirOwnReachTheirHeadword)
{
    HunspellDictionary hunspell;
    hunspell.words = parse_dic_file("8\nbarva/Z\nkarta/ZQ\nokno/M\nbarev\nparem\nkaret/Z\nnový/A\ntichý/A\n");
    std::istringstream irregular_text("vést\tvedu vedl\nten\ttom\n");
    OwnRoots roots(read_irregular_forms(irregular_text), hunspell);
    struct Case {
        const char* root;
        const char* flags;
        std::vector<std::string> listed;
        std::vector<std::string> derived;
    };
    const Case cases[] = {
        {"vedl", "ON", {"vést"}, {}},
        {"zavedl", "ON", {}, {"zavést"}},
        {"přivedl", "O", {}, {"přivést"}},
        // a prefix before a form makes a headword only where the
        // dictionary has one: "poten" for potom is no headword
        {"potom", "", {}, {"poten"}},
        {"novější", "", {}, {"nový"}},
        {"tišší", "", {}, {"tichý"}},
        {"barev", "", {}, {"barva"}},
        {"oken", "", {}, {"okno"}},
        // with flags of its own, or ending in -em, it is no genitive plural
        {"karet", "Z", {}, {}},
        {"parem", "", {}, {}},
        {"Karet", "", {}, {}},
    };
    for (const Case& c : cases) {
        DicWord word{*decode_utf8(c.root), *decode_utf8(c.flags)};
        EXPECT_EQ(roots.listed(word), c.listed) << c.root;
        EXPECT_EQ(roots.derived(word), c.derived) << c.root;
    }
}

TEST(FormsTable, APointerNamesAHeadwordByItsSearchWord)
{
    struct Case {
        const char* sense;
        const char* points_to;  // "" for none
    };
    const Case cases[] = {
        {"talk (imperative of bavit se)", "bavit se"},
        {"I will go round (form of obejit)", "obejit"},
        {"river (acc. of reka)", "reka"},
        {"led (past, masc. of vest)", "vest"},
        {"me (literary variant of me)", "me"},
        {"I take (I, form of brat)", "brat"},
        {"talk (imperative; see bavit se)", "bavit se"},
        {"at the end (of a country)", ""},
        {"seat (see also: chair)", ""},
        {"a cup of tea", ""},
        {"time (of life)", ""},
        {"see (v)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointer_of(c.sense).value_or(""), c.points_to) << c.sense;
}

TEST(FormsTable, IrregularListFaultsNameTheLine)
{
    // The three ways for a line to be incomplete: no tab at all, a headword with nothing after the
    // tab, and a form with no headword before it.
    const char* faults[] = {"# fine\nbýt\n", "být\t\n", "\tjsem\n"};
    for (const char* text : faults) {
        std::istringstream in(text);
        EXPECT_THROW(read_irregular_forms(in), SourceError) << text;
    }
}

// The compiler writes the table beside the dictionary; a hunspell folder
// asked for and missing or broken stops it with the reason.
TEST(FormsFile, TheCompilerWritesItOrSaysWhyNot)
{
    TempDir dir;
    std::string sources = "--hunspell '" + forms_fixtures + "' --irregular '" + forms_fixtures + "/irregular.txt' ";
    ToolRun run = run_mkdic(dir.path(), sources + "'" + forms_fixtures + "/words.tsv'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  forms: 38 forms of 9 headwords in $vtrove.frm"), std::string::npos) << run.out;
    std::string frm = read_file(dir.path() + "/$vtrove.frm");
    EXPECT_TRUE(frm.starts_with("VerbaTrove forms 4 ")) << frm;
    EXPECT_NE(frm.find("\nzeny\tzeny\tzen\t8\t104\tženy\tžena\t9\t111\n"), std::string::npos) << frm;

    run = run_mkdic(dir.path(), "--no-forms '" + forms_fixtures + "/words.tsv'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/$vtrove.frm"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/$vtrove.acc"));

    std::filesystem::create_directory(dir.path() + "/broken");
    dir.write("broken/cs_CZ.aff", "SFX A Y 3\n");
    dir.write("broken/cs_CZ.dic", "0\n");
    struct Case {
        const char* folder;
        const char* message;
    };
    const Case cases[] = {
        {"missing", "verbatrove-mkdic: hunspell: missing/cs_CZ.aff: No such file or directory\n"},
        {"broken", "verbatrove-mkdic: hunspell: broken/cs_CZ.aff: line 1: the file ends inside an affix class\n"},
    };
    for (const Case& c : cases) {
        run = run_mkdic(dir.path(), std::string("--hunspell ") + c.folder + " '" + forms_fixtures + "/words.tsv'");
        EXPECT_EQ(run.status, 1) << c.folder;
        EXPECT_EQ(run.err, c.message);
    }
}

}  // namespace
}  // namespace vt::test
