#include "platform/charset.h"
#include "platform/file.h"
#include "dictionary/record.h"
#include "dictionary/search.h"
#include "tests/support/hit_list.h"
#include "tests/support/records.h"
#include "tests/support/temp_dir.h"
#include "tests/support/read_file.h"
#include "tests/support/run_tool.h"
#include "mkdic/dictionary_writer.h"
#include "mkdic/utf8.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vt::test {
namespace {

const std::string fixtures = VT_SOURCE_DIR "/tests/mkdic/fixtures";

TEST(Compiler, CompilesASourceListIntoSortedRecords)
{
    TempDir dir;
    ToolRun run = run_mkdic(dir.path(), "'" + fixtures + "/small.tsv'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("$vtrove.dic: 13 records from 12 entries\n"
                            "  split: 1 entries into more than one record\n"
                            "  broken: 0 senses too long for one record, continued in the next\n"
                            "  cut: 0 Czech parts cut at a word boundary\n"
                            "  apart: 1 Czech parts stand for more than one headword, which differ by accents\n",
                            0),
              0u)
        << run.out;
    EXPECT_TRUE(run.out.ends_with("  lint: 0 records wider than 78 columns, 0 giving a sense twice, "
                                  "0 with a letter no typed word finds\n"))
        << run.out;
    EXPECT_EQ(read_records(dir, dictionary_name),
              (std::vector<std::string>{
                  "byt: to be; to exist; to stay; to live; to be located; to take place\n",
                  "byt: to happen; to occur; to remain; to attend\n",
                  "byt: flat; apartment\n",
                  "cesta: way; road; journey\n",
                  "cukr: sugar\n",
                  "chata: cottage; hut\n",
                  "do: to; into\n",
                  "dobry den: hello; good day\n",
                  "dum: house; home\n",
                  "hora: mountain; see hill\n",
                  "hrad: castle\n",
                  "reka: river; stream\n",
                  "utery: Tuesday\n",
              }));
    std::string written = read_file(dir.path() + "/$vtrove.dic");
    EXPECT_NE(written.find("%ra>mountain;=hill\n"), std::string::npos);

    ToolRun check = run_mkdic(dir.path(), "--check '$vtrove.dic'");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "$vtrove.dic: 13 records, no faults\n");
}

// A sense too long for one hit line goes on in the records after it, every
// word kept; each record still fits the screen.
TEST(Compiler, ContinuesALongSenseInTheNextRecords)
{
    TempDir dir;
    dir.write("long.tsv",
              "nadrazi\tstation; the place where trains stop, where tickets are sold and where you "
              "wait for the train to come; railway station\n");
    ToolRun run = run_mkdic(dir.path(), "long.tsv");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  broken: 1 senses too long for one record, continued in the next\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(read_records(dir, dictionary_name),
              (std::vector<std::string>{
                  "nadrazi: station\n",
                  "nadrazi: the place where trains stop; where tickets are sold and where you...\n",
                  "nadrazi: ...wait for the train to come; railway station\n",
              }));
}

// A word typed without its accents finds the entry written with them, and
// the early stop finds every record of the word.
TEST(Compiler, ItsRecordsAreFoundByTheLookUp)
{
    TempDir dir;
    ASSERT_EQ(run_mkdic(dir.path(), "'" + fixtures + "/small.tsv'").status, 0);
    Files files(dir.fd());
    for (const char* word : {"reka", "byt", "dobry*", "chata", "\\home"}) {
        HitList hits;
        Record record = {};
        LookupCounts counts =
            search_dictionary(files, dictionary_name, record, word, static_cast<int16_t>(std::strlen(word)), hits)
                .counts;
        EXPECT_EQ(counts.hits, std::string(word) == "byt" ? 3 : 1) << word << "\n" << hits.joined();
    }
}

TEST(Compiler, StopsAtAFaultInTheSource)
{
    TempDir dir;
    dir.write("bad.tsv", "pes\tdog\nkocka cat\n");
    ToolRun run = run_mkdic(dir.path(), "-o out.dic bad.tsv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "bad.tsv:2: no TAB between the Czech and the English part\n");

    dir.write("bad.tsv", "pes\tdog\n\tcat\n");
    EXPECT_EQ(run_mkdic(dir.path(), "-o out.dic bad.tsv").err, "bad.tsv:2: empty Czech part\n");
    dir.write("bad.tsv", "pes\tdog\nko\xE8ka\tcat\n");
    EXPECT_EQ(run_mkdic(dir.path(), "-o out.dic bad.tsv").err, "bad.tsv:2: not valid UTF-8\n");
    EXPECT_EQ(read_file(dir.path() + "/out.dic"), "");

    run = run_mkdic(dir.path(), "missing.tsv");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "verbatrove-mkdic: missing.tsv: No such file or directory\n");
}

// An input that is no regular file or that fails to read is an error, for
// the source list and the checked file alike: nothing waits on a FIFO, and
// a read error is not taken for the end of the file.
TEST(Compiler, SaysWhyItCannotReadItsInput)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"fifo", "fifo: not a regular file"},
        {"/proc/self/mem", "/proc/self/mem: read error: Input/output error"},
        {"/dev/zero", "/dev/zero: not a regular file"},
        {".", ".: Is a directory"},
    };
    for (const auto& [input, message] : cases) {
        for (std::string command : {"-o out.dic ", "--check "}) {
            ToolRun run = run_mkdic(dir.path(), command + input);
            EXPECT_EQ(run.status, 2) << command << input;
            EXPECT_EQ(run.err, "verbatrove-mkdic: " + std::string(message) + "\n") << command << input;
        }
    }
}

TEST(Compiler, SaysWhyItCannotWrite)
{
    TempDir dir;
    dir.write("ok.tsv", "pes\tdog\n");
    ToolRun run = run_mkdic(dir.path(), "-o no-such-folder/out.dic ok.tsv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "verbatrove-mkdic: no-such-folder/out.dic: cannot be written: No such file or directory\n");
}

// Output that is lost is an error, for every form of the command line: a
// full disk or a closed standard output.
TEST(Compiler, SaysWhenItsOutputIsLost)
{
    TempDir dir;
    dir.write("ok.tsv", "pes\tdog\n");
    const std::pair<const char*, int> cases[] = {
        {"--help", 1}, {"--version", 1}, {"-o out.dic ok.tsv", 1}, {"--check out.dic", 2},
    };
    for (const auto& [args, status] : cases) {
        for (const char* redirect : {">/dev/full", ">&-"}) {
            ToolRun run = run_mkdic(dir.path(), args, redirect);
            EXPECT_EQ(run.status, status) << args << " " << redirect;
            std::string reason = redirect[1] == '/' ? "No space left on device" : "Bad file descriptor";
            EXPECT_EQ(run.err, "verbatrove-mkdic: write error: " + reason + "\n") << args << " " << redirect;
        }
    }
    EXPECT_EQ(run_mkdic(dir.path(), "--check out.dic").status, 0);
}

// A record that would not read back as meant is never written: the file
// already there stays as it was.
TEST(Compiler, RefusesToWriteAWrongRecord)
{
    TempDir dir;
    dir.write("out.dic", "<old>file\n");
    std::string path = dir.path() + "/out.dic";
    mkdic::Progress quiet(nullptr);
    for (mkdic::Line wrong : {mkdic::Line{"a>b", "c"}, mkdic::Line{"a", "b;c"}, mkdic::Line{"a", std::string(90, 'x')}}) {
        mkdic::Report report;
        EXPECT_ANY_THROW(mkdic::write_dictionary({{"ok", "fine"}, wrong}, path, report, quiet));
        EXPECT_EQ(read_file(path), "<old>file\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

// The shipped dictionary is what the compiler makes of its source list.
TEST(ShippedDictionary, IsUpToDateWithItsSource)
{
    TempDir dir;
    ToolRun run = run_mkdic(dir.path(), "-o fresh.dic '" VT_SOURCE_DIR "/data/czech-english.tsv'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string shipped = read_file(VT_SOURCE_DIR "/data/$vtrove.dic");
    ASSERT_FALSE(shipped.empty()) << "data/$vtrove.dic is missing";
    EXPECT_TRUE(read_file(dir.path() + "/fresh.dic") == shipped)
        << "data/$vtrove.dic is out of date: cmake --build BUILD --target shipped-dictionary";
}

// The word as the keyboard gives it to the look-up: accents folded, capitals
// lowered.
std::string typed(const std::string& utf8)
{
    std::string word;
    for (char32_t c : mkdic::decode_utf8(utf8).value_or(U"")) {
        int byte = keyboard_char(c);
        word += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
    }
    return word;
}

// A learner's first words, greetings to adjectives, all found in the
// dictionary that ships with the program.
TEST(ShippedDictionary, FindsEverydayWords)
{
    std::istringstream list(read_file(fixtures + "/everyday-words.txt"));
    Files files;
    Record record = {};
    std::string missing;
    int words = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        ++words;
        std::string word = typed(line);
        test::HitsDropped sink;
        SearchOutcome found = search_dictionary(files, VT_SOURCE_DIR "/data/$vtrove.dic", record, word.c_str(),
                                                static_cast<int16_t>(word.size()), sink);
        ASSERT_EQ(found.open_error, 0);
        if (found.counts.hits == 0)
            missing += " [" + line + "]";
    }
    EXPECT_GT(words, 900);
    EXPECT_EQ(missing, "") << "not in data/czech-english.tsv";
}

}  // namespace
}  // namespace vt::test
