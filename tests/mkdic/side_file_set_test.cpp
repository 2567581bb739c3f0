// The side files as the compiler writes them and the readers read them
// back, and the dictionary and its side files put in place as one set.
#include "platform/file.h"
#include "dictionary/headwords.h"
#include "dictionary/record.h"
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "dictionary/word_look_up.h"
#include "mkdic/output_file.h"
#include "mkdic/side_files_writer.h"
#include "tests/support/read_file.h"
#include "tests/support/run_tool.h"
#include "tests/support/set_trailer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace vt::test {
namespace {

using mkdic::FormOf;

// Draws 1 to longest letters, so a word is never empty. A letter may be several bytes, so the
// length counts letters and not bytes. The letters list must not be empty, or size() - 1 would
// wrap round.
std::string random_word(std::mt19937& random, const std::vector<std::string>& letters, int longest)
{
    std::string word;
    int length = std::uniform_int_distribution<int>(1, longest)(random);
    for (int i = 0; i < length; ++i)
        word += letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
    return word;
}

// What one set is written from and then checked against. The rows of table must stand sorted by
// folded form, with equal forms side by side; places may lack a headword that table names; an
// empty string in spelled stands for a record with no spelling of its own.
struct RandomSet {
    std::string records;
    std::vector<FormOf> table;
    mkdic::HeadwordPlaces places;
    std::vector<std::string> spelled;  // by record place
};

// Folded forms of bytes on both sides of 0x80, which the binary search must
// order as the writer sorts them.
RandomSet random_set(std::mt19937& random)
{
    const std::vector<std::string> folded = {"a", "b", "k", "z", "\xA0", "\xFF"};
    const std::vector<std::string> spelled = {"á", "č", "ž", "ů", "a", "b"};
    // Draws 0 to 99, so chance(70) is true for 0 to 69.
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    RandomSet set;
    // Zero records and, below, zero forms are both possible, so sets with nothing in them are
    // written and read back too.
    int records = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < records; ++i) {
        set.records += "<" + random_word(random, {"a", "b", "c"}, 5) + ">x\n";
        set.spelled.push_back(chance(50) ? random_word(random, spelled, 6) : "");
    }
    // The set sorts the rows by folded form, then form, then headword, and drops repeated rows.
    // std::string compares bytes as unsigned, so "\xA0" sorts after "z".
    std::set<std::tuple<std::string, std::string, std::string>> rows;
    int forms = std::uniform_int_distribution<int>(0, 80)(random);
    for (int i = 0; i < forms; ++i) {
        std::string headword = random_word(random, spelled, 3);
        rows.insert({random_word(random, folded, 4), random_word(random, spelled, 5), headword});
        // A headword may be left without a place, which the reader must report as a default
        // RecordsAt. Offsets go up to 2^40, past what 32 bits hold. A headword drawn again may
        // have its place overwritten.
        if (chance(70))
            set.places[headword] = {std::uniform_int_distribution<std::int32_t>(0, 1 << 30)(random),
                                    std::uniform_int_distribution<long long>(0, 1LL << 40)(random)};
    }
    for (const auto& [f, form, headword] : rows)
        set.table.push_back({f, form, headword});
    return set;
}

void write_set(const TempDir& dir, const RandomSet& set)
{
    // The identity is taken from the records alone, before the trailer is added, and the same
    // value goes into both side files; this is what pairs them with the dictionary.
    DictionaryIdentity identity = identity_of_records(set.records);
    std::vector<mkdic::PendingFile> files;
    files.push_back(mkdic::write_forms_file(dir.path() + "/d.frm", set.table, set.places, identity));
    // These views borrow the strings of set.spelled, which must stay unchanged while they are in
    // use.
    std::vector<std::string_view> spellings(set.spelled.begin(), set.spelled.end());
    files.push_back(mkdic::write_accents_file(dir.path() + "/d.acc", spellings, identity));
    files.push_back(mkdic::PendingFile(dir.path() + "/d.dic", [&](std::FILE* out) {
        std::string text = with_set_trailer(set.records);
        std::fwrite(text.data(), 1, text.size(), out);
    }));
    mkdic::commit_files(files);
}

// Every line and every record written is read back as it was, and a word
// between the lines finds nothing.
TEST(SideFileSet, ReadsBackEveryLineAndRecordItWrote)
{
    // The fixed seed repeats the same sets on each run, so the round number in a failure message
    // is enough to find the set again.
    std::mt19937 random(27);
    for (int round = 0; round < 200; ++round) {
        RandomSet set = random_set(random);
        TempDir dir;
        write_set(dir, set);
        Files files(dir.fd());
        SideFiles side = open_side_files(files, "d.dic");
        ASSERT_TRUE(side.forms && side.accents) << round;

        std::set<std::string> keys;
        // The outer loop has no step of its own: the inner one moves i over as many rows as the
        // reader returned for the key. This works because rows with equal folded forms are
        // adjacent.
        for (std::size_t i = 0; i < set.table.size();) {
            const std::string& key = set.table[i].folded;
            keys.insert(key);
            std::vector<FormEntry> found = side.forms->forms_of(key);
            for (std::size_t j = 0; j < found.size(); ++j, ++i) {
                ASSERT_LT(i, set.table.size()) << round << " " << key;
                EXPECT_EQ(set.table[i].folded, key);
                EXPECT_EQ(found[j].form, set.table[i].form);
                EXPECT_EQ(found[j].headword, set.table[i].headword);
                auto at = set.places.find(set.table[i].headword);
                RecordsAt want = at == set.places.end() ? RecordsAt{} : at->second;
                EXPECT_EQ(found[j].at.place, want.place);
                EXPECT_EQ(found[j].at.offset, want.offset);
            }
            // Catches a reader that returns too few rows. If rows 3 and 4 share a key and only one
            // comes back, i stops at 4, whose folded form is still that key. It also ends the test
            // when nothing was found, where i would otherwise never move on.
            ASSERT_TRUE(i == set.table.size() || set.table[i].folded != key) << round << " " << key;
            ASSERT_FALSE(found.empty()) << round << " " << key;
        }
        for (int probe = 0; probe < 20; ++probe) {
            // No key holds a "c" and none is longer than four letters, so many probes are sure to
            // miss, while the others fall before, between or after the keys. A probe that happens
            // to be a key is passed over.
            std::string word = random_word(random, {"a", "b", "k", "z", "\xA0", "\xFF", "c"}, 5);
            if (!keys.count(word)) {
                EXPECT_TRUE(side.forms->forms_of(word).empty()) << round << " " << word;
            }
        }
        // Runs one place beyond each end, -1 and size(), where the answer must be an empty string
        // and not a neighbour's spelling.
        for (int place = -1; place <= static_cast<int>(set.spelled.size()); ++place) {
            std::string want = place >= 0 && place < static_cast<int>(set.spelled.size())
                                   ? set.spelled[static_cast<std::size_t>(place)]
                                   : "";
            EXPECT_EQ(side.accents->spelled(place), want) << round << " " << place;
        }
    }
}

// Collects what the reader's scan reports. try_emplace ignores a headword already present, so the
// place kept is that of its first record.
class FirstPlaces final : public HeadwordSink {
public:
    void headword(const HeadwordLine& line) override { places.try_emplace(std::string(line.headword()), line.place()); }
    std::map<std::string, std::int32_t> places;
};

// The places the compiler writes into the forms file are those the reader
// counts, and each offset starts that record's line.
TEST(SideFileSet, TheWritersRecordPlacesAreTheReaders)
{
    // The lines must describe the same records, in the same order, as the text below. "bb" has two
    // records, so four records give three headwords, and its place must be that of the first.
    std::vector<mkdic::Line> lines = {
        {"a", "x", "a"}, {"bb", "y", "bb"}, {"bb", "z", "bb"}, {"c", "w", "c"}};
    std::string records = "<a>x\n<bb>y\n<bb>z\n<c>w\n";
    TempDir dir;
    dir.write(dictionary_name, with_set_trailer(records));
    mkdic::HeadwordPlaces written = mkdic::headword_places(lines, dir.path() + "/" + dictionary_name);

    Files files(dir.fd());
    File* file = open_dictionary(files, dictionary_name);
    ASSERT_NE(file, nullptr);
    FirstPlaces read;
    scan_headwords(*file, read);
    // With equal sizes, finding each scanned headword in written below shows that both hold the
    // same headwords.
    ASSERT_EQ(written.size(), read.places.size());
    for (const auto& [headword, place] : read.places) {
        const RecordsAt& at = written.at(headword);
        EXPECT_EQ(at.place, place) << headword;
        Record record;
        ASSERT_TRUE(file->seek(at.offset) && next_record(*file, record)) << headword;
        EXPECT_EQ(parts_of(record).czech, headword) << headword;
    }
    files.fclose(file);
}

const std::string forms_fixtures = VT_SOURCE_DIR "/tests/fixtures/forms";
// Must be defined after forms_fixtures, since both are initialised in order at start-up. The
// trailing space lets a test append the name of its word list directly.
const std::string forms_sources =
    "--hunspell '" + forms_fixtures + "' --irregular '" + forms_fixtures + "/irregular.txt' ";

const char* const set_names[] = {"$vtrove.dic", "$vtrove.frm", "$vtrove.acc"};

std::vector<std::string> set_bytes(const TempDir& dir)
{
    std::vector<std::string> bytes;
    for (const char* name : set_names)
        bytes.push_back(read_file(dir.path() + "/" + name));
    return bytes;
}

// Lists the whole folder, so a temporary file left behind shows up, which set_bytes would not
// notice.
std::set<std::string> names_in(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// Whether each side file names the identity the dictionary ends with.
bool one_set(const TempDir& dir)
{
    std::string dictionary = read_file(dir.path() + "/$vtrove.dic");
    // The last 0x1A byte parts the records from the trailer, and its offset is also the length of
    // the records. A dictionary without that byte makes substr throw, which fails the test.
    std::optional<DictionaryIdentity> identity =
        trailer_identity(dictionary.substr(dictionary.rfind('\x1A')), dictionary.rfind('\x1A'));
    // The trailer must also agree with the records themselves: their identity is computed again
    // from the bytes before it.
    if (!identity || *identity != identity_of_records(dictionary.substr(0, dictionary.rfind('\x1A'))))
        return false;
    for (const auto& [name, kind] : {std::pair{"$vtrove.frm", forms_kind}, {"$vtrove.acc", accents_kind}}) {
        std::optional<SideFileHeader> header = read_side_file_header(read_file(dir.path() + "/" + name), kind);
        if (!header || header->identity != *identity)
            return false;
    }
    return true;
}

// A compile that fails after the dictionary is written, or is ended in the
// forms step, leaves the old set as it was and nothing beside it.
TEST(SideFileSet, AFailedOrEndedCompileLeavesTheOldSetWhole)
{
    TempDir dir;
    dir.write("more.tsv", "kočka\tcat\nryba\tfish\nhrad\tcastle\n");
    dir.write("bad-irregular.txt", "headword without forms\n");
    std::filesystem::create_directory(dir.path() + "/bad");
    // The header announces three suffix rules and none follow, which makes the Hunspell source
    // fail.
    dir.write("bad/cs_CZ.aff", "SFX A Y 3\n");
    dir.write("bad/cs_CZ.dic", "0\n");
    ToolRun good = run_mkdic(dir.path(), forms_sources + "'" + forms_fixtures + "/words.tsv'");
    ASSERT_EQ(good.status, 0) << good.err;
    const std::vector<std::string> old = set_bytes(dir);
    const std::set<std::string> names = names_in(dir);
    // more.tsv is a good word list with other words than the old set, so unchanged bytes show that
    // nothing of the new compile was put in place.
    for (const char* sources : {"--irregular bad-irregular.txt", "--hunspell bad"}) {
        ToolRun failed = run_mkdic(dir.path(), std::string(sources) + " more.tsv");
        EXPECT_NE(failed.status, 0) << sources;
        EXPECT_EQ(set_bytes(dir), old) << sources;
        EXPECT_EQ(names_in(dir), names) << sources;
    }

    for (int signal_number : {SIGTERM, SIGHUP}) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::vector<mkdic::PendingFile> files;
            files.emplace_back(dir.path() + "/$vtrove.dic", [](std::FILE* out) { std::fputs("<new>\n", out); });
            // The flush gets half a file out of the buffer before the signal, so the child ends in
            // the middle of the second file with the first already given to the set.
            files.emplace_back(dir.path() + "/$vtrove.frm", [&](std::FILE* out) {
                std::fputs("half", out);
                std::fflush(out);
                ::raise(signal_number);
            });
            mkdic::commit_files(files);
            ::_exit(0);
        }
        // The child must die of the very signal raised, not exit normally, and must still leave no
        // partial file in the folder.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number;
        EXPECT_EQ(set_bytes(dir), old) << signal_number;
        EXPECT_EQ(names_in(dir), names) << signal_number;
    }
}

// A compile puts its set in place while it holds the output folder's lock,
// so compiles of one output at once follow one another: while another holds
// it, nothing changes; after, the set is whole.
TEST(SideFileSet, ACompileWaitsForTheOutputsLock)
{
    TempDir dir;
    dir.write("one.tsv", "kočka\tcat\npes\tdog\nžena\twoman\n");
    ToolRun first = run_mkdic(dir.path(), forms_sources + "one.tsv");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> old = set_bytes(dir);
    // Same headwords, and each translation keeps its length (cat and cow, dog and dig, woman and
    // waman), so the two sets differ in content and not in record lengths.
    dir.write("two.tsv", "kočka\tcow\npes\tdig\nžena\twaman\n");

    // A flock belongs to the open file description, which fork shares, and ends only when all its
    // descriptors are closed. If the child kept its copy, the parent's close would not free the
    // lock and the child's compile would wait on itself.
    int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(folder);  // the lock is the parent's alone
        ::_exit(run_mkdic(dir.path(), forms_sources + "two.tsv").status);
    }
    int status = 0;
    // Gives the child up to 20 times 20 ms, about 0.4 s, to do something wrong. If it ends in that
    // time it is reaped here, and the waitpid after the close then returns -1 and fails the test.
    for (int waited = 0; waited < 20 && ::waitpid(child, &status, WNOHANG) == 0; ++waited)
        ::usleep(20000);
    EXPECT_EQ(set_bytes(dir), old);
    ::close(folder);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(set_bytes(dir), old);
    EXPECT_TRUE(one_set(dir));
}

// Each look-up reads the dictionary its name opens then, with the side
// files made for that very file: a run that paired one set takes the new
// set at its next word, and a new dictionary beside side files that are not
// its own yet is read without them.
TEST(SideFileSet, ALookUpTakesTheSideFilesOfTheDictionaryItOpened)
{
    TempDir dir;
    auto set_of = [&](const std::string& records, std::vector<std::string> spelled) {
        RandomSet set;
        set.records = records;
        set.table = {{"jsem", "jsem", "být"}};
        set.spelled = std::move(spelled);
        return set;
    };
    // Files and side are kept from one call to the next, as in a long run, while OpenDictionary is
    // made anew each time. A hit is shown as its spelling, "|" and the record; each group adds a
    // line with its headword.
    auto look_up = [&](Files& files, SideFiles& side) {
        struct Shown final : WordSink {
            void hit(const WordHit& hit) override
            {
                text += std::string(hit.spelled) + "|" + hit.record;
            }
            std::string text;
        } shown;
        Record record = {};
        OpenDictionary dictionary(files, "d.dic", &side);
        WordOutcome outcome = look_up_word(dictionary, record, &side, Word::of_search_word("jsem", 4), shown);
        for (const GroupOutcome& group : outcome.groups)
            shown.text += "→ " + group.of.headword + "\n";
        return shown.text;
    };
    write_set(dir, set_of("<byt>to be\n", {"být"}));
    Files files(dir.fd());
    SideFiles side = open_side_files(files, "d.dic");
    EXPECT_EQ(look_up(files, side), "být|byt: to be\n→ být\n");

    // The new first record moves byt from place 0 to place 1. The old accents file holds a
    // spelling for place 0 only, so using it here would lose "být".
    write_set(dir, set_of("<abeceda>alphabet\n<byt>to be\n", {"", "být"}));
    EXPECT_EQ(look_up(files, side), "být|byt: to be\n→ být\n");

    // Only the dictionary is replaced, so its identity no longer matches the side files. "jsem"
    // then finds its own record, with no spelling before the "|" and no group for být.
    dir.write("d.dic", with_set_trailer("<byt>to be\n<jsem>I am\n"));
    EXPECT_EQ(look_up(files, side), "|jsem: I am\n");
}

// Side files cut short in place under a long run are let go at its next
// look-up, which reads the dictionary as it would without them: a word the
// index led to is found by the scan, not lost.
TEST(SideFileSet, ALookUpLetsGoOfSideFilesCutShortUnderIt)
{
    TempDir dir;
    ASSERT_EQ(run_mkdic(dir.path(), forms_sources + "'" + forms_fixtures + "/words.tsv'").status, 0);
    Files files(dir.fd());
    SideFiles side = open_side_files(files, dictionary_name);
    ASSERT_TRUE(side.index && side.forms && side.accents);
    auto found = [&](const char* typed) {
        struct Records final : WordSink {
            void hit(const WordHit& hit) override { text += hit.record; }
            std::string text;
        } records;
        Record record = {};
        Word word;
        make_word(typed, word);
        OpenDictionary dictionary(files, dictionary_name, &side);
        look_up_word(dictionary, record, &side, word, records);
        return records.text;
    };
    EXPECT_EQ(found("kočka"), "kocka: cat\n");
    // Truncating changes the very files already open, unlike a rename, which would leave the old
    // contents readable through the open descriptors.
    for (const char* name : {"/$vtrove.idx", "/$vtrove.frm", "/$vtrove.acc"})
        ASSERT_EQ(::truncate((dir.path() + name).c_str(), 0), 0);
    EXPECT_EQ(found("kočka"), "kocka: cat\n");
    EXPECT_FALSE(side.index || side.forms || side.accents);
    // kočky is an inflected form that only the forms file leads to kočka, so without it the scan
    // finds no record.
    EXPECT_EQ(found("kočky"), "");
}

}  // namespace
}  // namespace vt::test
