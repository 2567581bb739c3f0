// The listing of every record, a block at a time (lookup/every_record.h),
// against the look-up's own way, record by record (Scan::plain): lines of
// each kind the listing decodes or leaves to next_record, with side files
// and without, and its writes as the output's block fills or fails.
#include "dictionary/side_files.h"
#include "dictionary/word.h"
#include "lookup/look_up_word.h"
#include "lookup/options.h"
#include "lookup/output.h"
#include "mkdic/english_file_writer.h"
#include "mkdic/output_file.h"
#include "mkdic/side_files_writer.h"
#include "platform/file.h"
#include "tests/support/read_file.h"
#include "tests/support/set_trailer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace vt::test {
namespace {

using namespace std::string_literals;

// What one run of look_up leaves behind. When several words are asked, out and err hold the text
// of them all, but status and write_error are those of the last word, as each pass overwrites
// them.
struct Written {
    std::string out;
    std::string err;
    lookup::WordStatus status = lookup::WordStatus::no_hit;
    int write_error = 0;
};

// The records as d.dic, with their spellings and spelled pieces beside them
// when any are given.
void write_dictionary(const TempDir& dir, const std::string& records, const std::vector<std::string>& spelled,
                      const std::vector<std::string>& pieces)
{
    // The set trailer goes into the file only: the identity below is computed from the bare
    // records.
    dir.write("d.dic", with_set_trailer(records));
    // The tests call this again and again on one folder, so side files of an earlier call must go
    // first, or a run meant to have none would still find them.
    dir.remove("d.acc");
    dir.remove("d.eng");
    if (spelled.empty() && pieces.empty())
        return;
    DictionaryIdentity identity = identity_of_records(records);
    // These are views into spelled, which has to outlive the writing of the accents file.
    std::vector<std::string_view> spellings(spelled.begin(), spelled.end());
    mkdic::EnglishData english;
    english.pieces = pieces;
    // Weights and earlier run parallel to pieces, one zero for each.
    english.weights.assign(pieces.size(), 0);
    english.earlier.assign(pieces.size(), 0);
    std::vector<mkdic::PendingFile> files;
    // Both side files carry the same identity. Both are written even when only spellings or only
    // pieces were given, the other one then from an empty list.
    files.push_back(mkdic::write_accents_file(dir.path() + "/d.acc", spellings, identity));
    files.push_back(mkdic::write_english_file(dir.path() + "/d.eng", english, identity));
    mkdic::commit_files(files);
}

// Runs the words in turn through one WordLookUp, so that whatever it keeps from one word to the
// next is in play. An out_fd of -1 is for callers that read the text from Written; with a real
// descriptor the caller reads the file once this has returned.
Written look_up(const TempDir& dir, Scan scan, const std::vector<std::string>& words, int out_fd = -1,
                lookup::Options options = {})
{
    Files files(dir.fd());
    SideFiles side = open_side_files(files, "d.dic");
    lookup::Output out(out_fd), err;
    lookup::WordLookUp look_up(files, "d.dic", side, options, words.size() > 1, out, err, {}, scan);
    Written w;
    for (const std::string& typed : words) {
        Word word;
        EXPECT_EQ(make_word(typed, word).what, WordProblem::What::none);
        lookup::WordResult result = look_up.look_up(word);
        w.status = result.status;
        w.write_error = result.write_error;
    }
    w.out = out.text();
    w.err = err.text();
    return w;
}

void expect_same(const TempDir& dir, const std::string& name)
{
    lookup::Options verbose;
    verbose.verbose = true;
    // The second list makes the look-up one of several words, and asks another pattern after the
    // listing from the same object.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"*"}, {"*", "*x"}}) {
        Written fast = look_up(dir, Scan::fast, words, -1, verbose);
        Written plain = look_up(dir, Scan::plain, words, -1, verbose);
        EXPECT_EQ(fast.out, plain.out) << name;
        EXPECT_EQ(fast.err, plain.err) << name;
        EXPECT_EQ(fast.status, plain.status) << name;
    }
}

// A line of form "<" czech ">" english whose display form is length long.
std::string line_of_length(std::size_t length, bool separated)
{
    // With the separator, length 85 gives "<ab>" and 81 x's, shown as "ab: " and the x's; without
    // it, "<ab" and 83 x's. A length below shown would wrap around, as the subtraction is
    // unsigned.
    std::string line = separated ? "<ab>" : "<ab";
    std::size_t shown = separated ? 4 : 2;   // "ab: "
    return line + std::string(length - shown, 'x') + "\n";
}

struct Case {
    const char* name;
    std::string records;
    // The n-th string belongs to the n-th record: an offset into its English, a space and the
    // spelling, with a tab between two pieces. In "river (acc. of reka)" the last word starts at
    // 15, hence "15 řeka".
    std::vector<std::string> pieces = {};
};

TEST(EveryRecord, WritesWhatTheLookUpWritesForEveryKindOfLine)
{
    std::string lengths;
    for (std::size_t length = 85; length <= 91; ++length)
        lengths += line_of_length(length, true) + line_of_length(length, false);
    // The records with NULs need the s suffix, or the string would end at the first one, and their
    // literal is split after \x01 because the c that follows would be read as a hex digit. In the
    // last case 65529 newlines and the seven bytes of "<ab>cd\n" make exactly 65536, so "<ef>gh\n"
    // starts right after them.
    const std::vector<Case> cases = {
        {"codes in both parts", "<pes>dog\n<_ul>cha!r;seat#\\/@\n<a,b>\"one\"=two\n"},
        {"a lead that is a code", "+m>x\n%n>y\n<a>b\n"},
        {"a separator right after the lead, or two", "<>ab\n<>a>b\n<a>b>c\n<a>b\n"},
        {"no separator", "<abc\n<a>b\n<d\n"},
        {"a colon before the separator and after it", "<a:b>c\n<a>b:c\n"},
        {"NUL, controls and bytes above 0x7E", "<a\0b>c\n\0\0\n<a>b\x01"
                                                "c\n<a>caf\x82\n<a>\x7F\n<\x9A>x\n"s},
        {"CR LF, empty lines and a last line without its newline", "\n\n<a>b\r\n\n<c>d\r\n<e>f"},
        {"display forms about as long as a record holds", lengths},
        {"spelled pieces, where they spell the English and where not",
         "<reku>river (acc. of reka)\n<psa>dog (acc. of pes)\n<psa>pes (acc. of pes)\n<a>bc\n<a>bc\n<a>bc\n<a>bc\n",
         {"15 řeka", "13 řeka", "0 pés\t13 pés", "1 č\t0 b", "9 x", "1\tč", "0 \x01"}},
        {"lines across the end of the reader's first block",
         std::string(65536 - 7, '\n') + "<ab>cd\n<ef>gh\n<ijklmnopq>rstuvwxyz\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::vector<std::string> spelled;
        // Every third spelling is empty, so records with and without one alternate. There are
        // forty whatever the number of records in the case.
        for (std::size_t i = 0; i < 40; ++i)
            spelled.push_back(i % 3 == 2 ? "" : "č" + std::to_string(i));
        write_dictionary(dir, c.records, spelled, c.pieces);
        expect_same(dir, c.name);
        write_dictionary(dir, c.records, {}, {});
        expect_same(dir, std::string(c.name) + ", no side files");
    }
}

// Even records get a spelling and every fifth a piece, so record 0 has both, 2 only a spelling, 5
// only a piece and 1 neither. The piece's offset is the length of the English before "slovo)": for
// record 0, "word 0 (acc. of " gives 16.
std::string many_records(std::size_t count, std::vector<std::string>& spelled, std::vector<std::string>& pieces)
{
    std::string records;
    for (std::size_t i = 0; i < count; ++i) {
        std::string english = "word " + std::to_string(i) + " (acc. of ";
        records += "<slovo" + std::to_string(i) + ">" + english + "slovo)\n";
        spelled.push_back(i % 2 == 0 ? "slóvo" + std::to_string(i) : "");
        pieces.push_back(i % 5 == 0 ? std::to_string(english.size()) + " slóvo" : "");
    }
    return records;
}

TEST(EveryRecord, WritesBlocksAsTheLookUpDoes)
{
    TempDir dir;
    std::vector<std::string> spelled, pieces;
    write_dictionary(dir, many_records(20000, spelled, pieces), spelled, pieces);
    std::string written[2];
    Scan scans[2] = {Scan::fast, Scan::plain};
    for (int i = 0; i < 2; ++i) {
        std::string name = "out" + std::to_string(i);
        int fd = ::openat(dir.fd(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        Written w = look_up(dir, scans[i], {"*"}, fd);
        ::close(fd);
        EXPECT_EQ(w.status, lookup::WordStatus::hit);
        written[i] = read_file(dir.path() + "/" + name);
    }
    // Equal files would show little if the output had never filled its block; this makes sure it
    // did so several times.
    EXPECT_GT(written[0].size(), 4 * lookup::Output::block);
    EXPECT_EQ(written[0], written[1]);
}

TEST(EveryRecord, AFailedWriteEndsTheListingAsItEndsTheLookUp)
{
    TempDir dir;
    std::vector<std::string> spelled, pieces;
    write_dictionary(dir, many_records(5000, spelled, pieces), spelled, pieces);
    // Every write to /dev/full fails with ENOSPC, and nothing is stored, so both runs can share
    // the descriptor.
    int full = ::open("/dev/full", O_WRONLY);
    if (full < 0)
        GTEST_SKIP() << "no /dev/full";
    Written fast = look_up(dir, Scan::fast, {"*"}, full);
    Written plain = look_up(dir, Scan::plain, {"*"}, full);
    ::close(full);
    EXPECT_EQ(fast.status, lookup::WordStatus::output_failed);
    EXPECT_EQ(fast.write_error, ENOSPC);
    // The plain run is held to the fast one's values, which were checked against fixed ones just
    // above.
    EXPECT_EQ(plain.status, fast.status);
    EXPECT_EQ(plain.write_error, fast.write_error);
}

}  // namespace
}  // namespace vt::test
