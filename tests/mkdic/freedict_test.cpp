#include "mkdic/freedict_source.h"
#include "mkdic/turn_round.h"

#include "platform/file.h"
#include "dictionary/record.h"
#include "dictionary/side_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/read_file.h"
#include "tests/support/run_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <vector>

namespace vt::mkdic {
namespace {

// Writes a number as the index has it: base-64 digits, the highest first, without padding. 130
// gives remainder 2, C, then 130 / 64 = 2, again C, so "CC". The loop body runs before its test so
// that 0 becomes "A" and not an empty field, which the first entry's offset needs.
std::string base64_number(std::size_t value)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    do {
        out.insert(out.begin(), digits[value % 64]);
        value /= 64;
    } while (value > 0);
    return out;
}

// A small dictionary in the layout of the installed one: a database entry,
// part-of-speech and field labels, remarks, escaped quotes, lists of Czech
// words, the same Czech word from several English ones.
const std::vector<std::string> entries = {
    "00-database-short\n    English-Czech test\n",
    "dog <n>\npes\n",
    "hound <n>\npes (lovecký)\n",
    "cash desk\npokladna\n",
    "till <n>\n [eko] pokladna (v obchodě)\n",
    "water <n>\nvoda\n",
    "water <adj>\nvoda\n",
    "saying <n>\n„rčení“, výrok\n\n",
    "A guy like me don\\'t\nChlapík\n         Note: luke\n",
    "Afghans <n, pl>\nAfgánci\n",
};
// Paired with entries by position, so a change to one list needs the same change in the other. The
// index spells "don't" plainly where the entry's text has a backslash before the apostrophe, and
// water stands twice because it has two entries.
const char* const headwords[] = {"00databaseshort", "dog", "hound", "cash desk", "till", "water",
                                 "water", "saying", "A guy like me don't", "Afghans"};

// Writes the index and the data file from one pass over the entries. The helper returns void
// because ASSERT_NE leaves its function by a plain return; on failure it ends the helper, not the
// test that called it.
void write_freedict(const test::TempDir& dir)
{
    std::string index, data;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The offset is the size of the data so far, so it has to be taken before this entry is
        // appended.
        index += std::string(headwords[i]) + "\t" + base64_number(data.size()) + "\t" +
                 base64_number(entries[i].size()) + "\n";
        data += entries[i];
    }
    dir.write("freedict-eng-ces.index", index);
    gzFile out = gzopen((dir.path() + "/freedict-eng-ces.dict.dz").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    gzwrite(out, data.data(), static_cast<unsigned>(data.size()));
    gzclose(out);
}

TEST(FreeDict, ReadsTheIndexAndTheCompressedEntries)
{
    test::TempDir dir;
    write_freedict(dir);
    std::vector<FreeDictEntry> read = read_freedict(dir.path());
    // The database entry is left out, so read[i] is entries[i + 1]: read[3] is till and read[7]
    // the sentence with the escaped apostrophe, whose Note line is not part of the translation.
    ASSERT_EQ(read.size(), entries.size() - 1);
    EXPECT_EQ(read[3].english, "till");
    EXPECT_EQ(read[3].pos, "n");
    EXPECT_EQ(read[3].field, "eko");
    EXPECT_EQ(read[3].translation, "pokladna (v obchodě)");
    EXPECT_EQ(read[7].english, "A guy like me don't");
    EXPECT_EQ(read[7].translation, "Chlapík");
    EXPECT_EQ(read[8].pos, "n, pl");
}

TEST(FreeDict, OffsetsOfSeveralDigits)
{
    // B is 1 and A is 0, so BAAA is 1 * 64 * 64 * 64 = 262144 and BA is 64. The two refused lines
    // have a character that is no base-64 digit, and a missing length.
    auto items = parse_index("big\tBAAA\tBA\nsmall\tA\tB\n");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].offset, 64u * 64 * 64);
    EXPECT_EQ(items[0].length, 64u);
    EXPECT_THROW(parse_index("word\tA*\tB\n"), std::runtime_error);
    EXPECT_THROW(parse_index("word\tA\n"), std::runtime_error);
}

TEST(FreeDict, SplitsATranslationIntoHeadwordsAndRemarks)
{
    // Commas and semicolons outside brackets part the headwords, and the Czech quotation marks
    // come off kurs. The inner brackets belong to the remark around them, so "v obchodě (zast.)"
    // stays whole.
    CzechSide side = split_translation(U"cena, hodnota (v obchodě (zast.)); „kurs“ (měny)");
    EXPECT_EQ(side.headwords, (std::vector<std::u32string>{U"cena", U"hodnota", U"kurs"}));
    EXPECT_EQ(side.remarks, (std::vector<std::u32string>{U"v obchodě (zast.)", U"měny"}));
}

// The turned-round dictionary, built by the tool and read by the program's
// reader: one record per Czech word, with all its English words.
TEST(FreeDict, TurnsRoundIntoCzechEnglish)
{
    test::TempDir dir;
    write_freedict(dir);
    test::ToolRun run = test::run_mkdic(dir.path(), "--freedict-eng-ces . -o full.dic");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("full.dic: 7 records from 7 entries"), std::string::npos) << run.out;

    Files files(dir.fd());
    File* file = files.fopen("full.dic", "rt");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> records;
    Record record = {};
    while (next_record(*file, record))
        records.emplace_back(record);
    files.fclose(file);
    EXPECT_EQ(records, (std::vector<std::string>{
                           "afganci: Afghans (n pl)\n",
                           "chlapik: A guy like me don't\n",
                           "pes: dog (n); hound (n) (lovecky)\n",
                           "pokladna: cash desk; till (n) [env] (v obchode)\n",
                           "rceni: saying (n)\n",
                           "voda: water (n adj)\n",
                           "vyrok: saying (n)\n",
                       }));
    // The notes as FreeDict spells them, for verbatrove-lookup.
    SideFiles side = open_side_files(files, "full.dic");
    ASSERT_TRUE(side.english);
    EXPECT_EQ(side.english->pieces(2), "20 lovecký");
    EXPECT_EQ(side.english->pieces(3), "29 obchodě");
    EXPECT_EQ(side.english->pieces(5), "");
}

// Reads a dictionary through the program's own reader. A file that cannot be opened gives an empty
// list, which then fails the caller's counts.
std::vector<std::string> records_in(const test::TempDir& dir, const char* name)
{
    Files files(dir.fd());
    File* file = files.fopen(name, "rt");
    std::vector<std::string> records;
    if (file == nullptr)
        return records;
    Record record = {};
    while (next_record(*file, record))
        records.emplace_back(record);
    files.fclose(file);
    return records;
}

// A source list given with FreeDict, before or after it: its senses lead
// where both have the headword, and its other headwords join.
TEST(FreeDict, ASourceListLeadsTheSensesItGives)
{
    test::TempDir dir;
    write_freedict(dir);
    // pes is in both sources and vodník in the list alone, hence "1 headwords led" and "1 added".
    // The list's hound takes the place of FreeDict's "hound (n) (lovecky)", and dog, which the
    // list lacks, follows behind the list's senses.
    dir.write("list.tsv", "pes\thound; puppy\nvodník\twater sprite\n");
    // Both orders of the arguments run in one folder, the second run replacing the first one's
    // full.dic. The two headwords with several senses are pes and pokladna.
    for (const char* args : {"--freedict-eng-ces . list.tsv -o full.dic", "list.tsv --freedict-eng-ces . -o full.dic"}) {
        test::ToolRun run = test::run_mkdic(dir.path(), args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\n  order: 2 headwords with more than one sense, the most central first\n"
                               "  source list: 1 headwords led by its senses, in its order; 1 added that FreeDict lacks\n"),
                  std::string::npos)
            << run.out;
        std::vector<std::string> records = records_in(dir, "full.dic");
        EXPECT_EQ(std::count(records.begin(), records.end(), "pes: hound; puppy; dog (n)\n"), 1) << args;
        EXPECT_EQ(std::count(records.begin(), records.end(), "vodnik: water sprite\n"), 1) << args;
    }
}

// Shows entries as "czech: sense; sense" in the order turn_round left them. No file sort has run,
// so the expected lists follow the first appearance of each headword in the input.
std::vector<std::string> records_of(const std::vector<Entry>& turned)
{
    std::vector<std::string> shown;
    for (const Entry& entry : turned) {
        std::string line = entry.czech + ":";
        for (std::size_t i = 0; i < entry.senses.size(); ++i)
            line += (i == 0 ? " " : "; ") + entry.senses[i];
        shown.push_back(line);
    }
    return shown;
}

// The same English for one Czech word shows once, with every part of speech
// and note it came with, and its field labels only when every entry gave
// one; case that means something keeps senses apart, a capital that only
// starts a sentence does not.
TEST(FreeDict, GivesEachEnglishRenderingOnce)
{
    const std::vector<FreeDictEntry> given = {
        {"abundance", "", "eko", "hojnost"},
        {"abundance", "", "", "hojnost"},
        {"absorbed dose", "", "eko", "absorbovaná dávka"},
        {"absorbed dose", "", "eko", "absorbovaná dávka (ionizující záření)"},
        {"aqua", "n", "", "voda"},
        {"water", "n", "", "voda"},
        {"water", "", "", "voda"},
        {"water", "v", "chem", "voda"},
        {"water", "n", "med", "voda"},
        {"Bar", "", "", "advokacie"},
        {"bar", "n", "", "advokacie"},
        {"How are you?", "", "", "jak se máš"},
        {"how are you?", "", "hovor", "jak se máš"},
        {"economics", "", "ekon", "ekonomie"},
        {"economics, normative", "", "ekon", "ekonomie, normativní"},
        {"café", "n", "", "kavárna"},
    };
    TextCounts text;
    TurnRoundCounts counts;
    EXPECT_EQ(records_of(turn_round(given, text, counts)),
              (std::vector<std::string>{
                  "hojnost: abundance",
                  "absorbovana davka: absorbed dose [env] (ionizujici zareni)",
                  "voda: water (n v); aqua (n)",
                  "advokacie: Bar; bar (n)",
                  "jak se mas: How are you?",
                  "ekonomie: economics [econ]; normative [econ]",
                  "normativni: economics [econ]; normative [econ]",
                  "kavarna: cafe (n)",
              }));
    EXPECT_EQ(counts.merged, 7);
}

// What FreeDict gets wrong is mended by rules: a label shown for what it
// means, an offending sense after the plain ones with its label though an
// entry gave it plain, a number or a copied English acronym no headword,
// English that a lost "ne" put on the positive word left out, and a note
// that repeats the headword.
TEST(FreeDict, MendsWhatASourceEntryGetsWrong)
{
    const std::vector<FreeDictEntry> given = {
        {"emission", "n", "eko", "emise"},
        {"emission", "n", "pEnl", "vyzařování"},
        {"scabbard", "n", "", "pochva"},
        {"cunt", "", "", "pochva"},
        {"vagina", "", "", "pochva"},
        {"pussy", "n", "obsc", "pochva"},
        {"cunt", "n", "obsc", "kunda"},
        {"ass", "", "", "osel"},
        {"ass", "", "vulg", "prdel"},
        {"2nd", "adj", "", "2nd, druhý"},
        {"ASCII", "", "", "ASCII"},
        {"AIDS", "", "", "AIDS, HIV"},
        {"possible", "", "", "možný"},
        {"impossible", "", "", "možný"},
        {"impossible", "", "", "nemožný"},
        {"dangerous", "", "", "bezpečný"},
        {"safe", "", "", "bezpečný"},
        {"dangerous", "", "", "nebezpečný"},
        {"monster", "", "", "stvůra"},
        {"monster", "", "", "nestvůra"},
        {"excavator", "n", "", "bagr (bagr)"},
    };
    TextCounts text;
    TurnRoundCounts counts;
    EXPECT_EQ(records_of(turn_round(given, text, counts)),
              (std::vector<std::string>{
                  "emise: emission (n) [env]",
                  "vyzarovani: emission (n)",
                  "pochva: scabbard (n); vagina; cunt [obsc]; pussy (n) [obsc]",
                  "kunda: cunt (n) [obsc]",
                  "osel: ass",
                  "prdel: ass [vulg]",
                  "druhy: 2nd (adj)",
                  "hiv: AIDS",
                  "mozny: possible",
                  "nemozny: impossible",
                  "bezpecny: safe",
                  "nebezpecny: dangerous",
                  "stvura: monster",
                  "nestvura: monster",
                  "bagr: excavator (n)",
              }));
    EXPECT_EQ(counts.without_czech, 1);
}

// A sense whose English shares Czech words with the headword's other senses
// is its core meaning and comes before a stray one, though the stray
// English word stands in more of FreeDict's headwords.
TEST(FreeDict, ASenseWithNearSynonymsComesFirst)
{
    const std::vector<FreeDictEntry> given = {
        {"vice", "", "", "vada, neřest"},    {"fault", "", "", "vada, chyba"},
        {"error", "", "", "vada, chyba"},    {"vice president", "", "", "viceprezident"},
        {"vice versa", "", "", "naopak"},
    };
    TextCounts text;
    TurnRoundCounts counts;
    std::vector<std::string> records = records_of(turn_round(given, text, counts));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front(), "vada: fault; error; vice");
}

// Headwords that differ by accents share a Czech part but no entry, each
// knowing how many FreeDict entries give it; headwords that differ by case
// are one, spelt as first given.
TEST(FreeDict, KeepsHeadwordsThatDifferByAccentsApart)
{
    const std::vector<FreeDictEntry> given = {
        {"be", "v", "", "být"},        {"flat", "n", "", "byt"},  {"apartment", "n", "", "byt"},
        {"Prague", "", "", "Praha"},   {"prague", "", "", "praha"}, {"certain", "", "", "jist"},
        {"eat", "v", "", "  jíst  "},
    };
    TextCounts text;
    TurnRoundCounts counts;
    std::vector<Entry> turned = turn_round(given, text, counts);
    std::vector<std::string> written;
    for (const Entry& entry : turned)
        written.push_back(entry.headword + " " + std::to_string(entry.given));
    // Praha and praha count as one headword given twice, yet Prague and prague stay two senses of
    // it. být and byt share the Czech part byt but keep separate entries and counts. The blanks
    // around jíst are trimmed.
    EXPECT_EQ(written, (std::vector<std::string>{"být 1", "byt 2", "Praha 2", "jist 1", "jíst 1"}));
    EXPECT_EQ(records_of(turned), (std::vector<std::string>{
                                      "byt: be (v)",
                                      "byt: flat (n); apartment (n)",
                                      "praha: Prague; prague",
                                      "jist: certain",
                                      "jist: eat (v)",
                                  }));
}

TEST(FreeDict, SaysWhatIsMissing)
{
    test::TempDir dir;
    test::ToolRun run = test::run_mkdic(dir.path(), "--freedict-eng-ces .");
    EXPECT_EQ(run.status, 2);
    const std::string package = " (FreeDict's English-Czech dictionary; Debian package dict-freedict-eng-ces)\n";
    EXPECT_EQ(run.err, "verbatrove-mkdic: ./freedict-eng-ces.index: No such file or directory" + package);

    // With the index in place the run gets as far as the data file, so the second message names
    // that one.
    dir.write("freedict-eng-ces.index", "dog\tA\tB\n");
    run = test::run_mkdic(dir.path(), "--freedict-eng-ces .");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "verbatrove-mkdic: ./freedict-eng-ces.dict.dz: No such file or directory" + package);
}

// A damaged or unreadable data file is an error naming the fault, the
// output left as it was; nothing waits on a FIFO.
TEST(FreeDict, RefusesADamagedDataFile)
{
    const std::string dz = "freedict-eng-ces.dict.dz";
    struct Case {
        const char* what;
        // A plain function pointer, which lambdas without captures convert to. It gets the folder
        // as well as the bytes because the FIFO case has to create something there.
        void (*damage)(const test::TempDir& dir, std::string& bytes);
        const char* error;  // how the message goes on after the file's name
    };
    // A gzip stream ends in eight bytes, the CRC-32 and then the length. Flipping a bit in the
    // eighth byte from the end therefore leaves the data readable and breaks the checksum alone,
    // while cutting off those eight takes away the trailer and nothing else. The case at
    // mid-stream overwrites eight bytes in place, so the size stays the same.
    const Case cases[] = {
        {"damaged mid-stream",
         [](const test::TempDir&, std::string& bytes) { bytes.replace(bytes.size() / 2, 8, 8, '\xFF'); },
         ": damaged: "},
        {"bad CRC", [](const test::TempDir&, std::string& bytes) { bytes[bytes.size() - 8] ^= 1; },
         ": damaged: incorrect data check\n"},
        {"no trailer", [](const test::TempDir&, std::string& bytes) { bytes.resize(bytes.size() - 8); },
         ": cut short: the compressed data ends early\n"},
        {"cut mid-stream", [](const test::TempDir&, std::string& bytes) { bytes.resize(bytes.size() / 2); },
         ": cut short: the compressed data ends early\n"},
        {"FIFO",
         [](const test::TempDir& dir, std::string& bytes) {
             // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a
             // tool that opened it that way would hang instead of reporting.
             bytes.clear();
             ::mkfifo((dir.path() + "/fifo").c_str(), 0600);
         },
         ": not a regular file\n"},
        {"read error",
         [](const test::TempDir&, std::string& bytes) { bytes = "/proc/self/mem"; },
         ": read error: Input/output error\n"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        write_freedict(dir);
        dir.write("full.dic", "old\n");
        std::string bytes = test::read_file(dir.path() + "/" + dz);
        c.damage(dir, bytes);
        dir.remove(dz);
        // The intact file has been removed by now, as symlink fails on a name that exists. These
        // comparisons use the case names above, so a renamed case needs its new name here too.
        if (std::string(c.what) == "FIFO")
            ASSERT_EQ(::symlink("fifo", (dir.path() + "/" + dz).c_str()), 0);
        else if (std::string(c.what) == "read error")
            ASSERT_EQ(::symlink(bytes.c_str(), (dir.path() + "/" + dz).c_str()), 0);
        else
            dir.write(dz, bytes);
        test::ToolRun run = test::run_mkdic(dir.path(), "--freedict-eng-ces . -o full.dic");
        EXPECT_EQ(run.status, 2) << c.what;
        // rfind with position 0 finds a match at the very start or none, which makes it a test of
        // the beginning: the rest of the message after "damaged: " may vary.
        EXPECT_EQ(run.err.rfind("verbatrove-mkdic: ./" + dz + c.error, 0), 0u) << c.what << ": " << run.err;
        // The message may hold nothing but these plain characters, so no raw byte of the damaged
        // data can reach the terminal.
        EXPECT_EQ(run.err.find_first_not_of("\n !\"',-./0123456789:ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "abcdefghijklmnopqrstuvwxyz"),
                  std::string::npos)
            << c.what << ": " << run.err;
        EXPECT_EQ(test::read_file(dir.path() + "/full.dic"), "old\n") << c.what;
    }
}

// FreeDict files that hold no entry replace no dictionary, as a source list
// without entries does not.
TEST(FreeDict, WritesNothingWithoutEntries)
{
    test::TempDir dir;
    // The database entry is the only one and does not count as a word. The data file is the
    // uncompressed .dict this time, which is accepted as well; the status is 1, where a missing or
    // damaged file gives 2.
    dir.write("freedict-eng-ces.index", "00-database-short\tA\tB\n");
    dir.write("freedict-eng-ces.dict", "x\n");
    dir.write("full.dic", "old\n");
    test::ToolRun run = test::run_mkdic(dir.path(), "--freedict-eng-ces . -o full.dic");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "verbatrove-mkdic: .: no entries\n");
    EXPECT_EQ(test::read_file(dir.path() + "/full.dic"), "old\n");
}

}  // namespace
}  // namespace vt::mkdic
