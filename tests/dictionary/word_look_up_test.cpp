// One word's look-up in the shared core: the word made of what was typed,
// its own hits, and the groups of the headwords it is a form of, read from
// their place or searched, with the headword filter.
#include "platform/file.h"
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "dictionary/word.h"
#include "dictionary/word_look_up.h"
#include "tests/support/side_files_fixture.h"
#include "tests/support/set_trailer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace vt::test {
namespace {

TEST(Word, IsMadeOnceFromWhatWasTyped)
{
    struct Case {
        std::string typed;
        std::string search;
        WordKind kind;
    };
    for (const Case& c : {
             Case{"pes", "pes", WordKind::czech_word},
             Case{"Žena", "zena", WordKind::czech_word},
             Case{"POZOR pes", "pozor pes", WordKind::czech_word},
             Case{"p?s", "p?s", WordKind::czech_pattern},
             Case{"pe*", "pe*", WordKind::czech_pattern},
             Case{"\\Dog", "\\dog", WordKind::english},
             Case{"\\", "\\", WordKind::english},
             Case{"\\p?s", "\\p?s", WordKind::english},
         }) {
        Word word;
        ASSERT_EQ(make_word(c.typed, word).what, WordProblem::What::none) << c.typed;
        EXPECT_EQ(word.typed(), c.typed);
        EXPECT_EQ(word.folded(), c.search);
        EXPECT_EQ(std::string(word.search()), c.search);
        EXPECT_EQ(word.kind(), c.kind) << c.typed;
    }
    EXPECT_EQ(Word::of_search_word("", 0).kind(), WordKind::czech_pattern);
    EXPECT_EQ(search_word_of("Být"), "byt");
}

TEST(Word, RefusesWhatThePromptCouldNotHoldAndSaysWhere)
{
    using What = WordProblem::What;
    struct Case {
        std::string typed;
        What what;
        std::string character;
    };
    for (const Case& c : {
             Case{"", What::empty, ""},
             Case{"a\xFF", What::not_utf8, ""},
             Case{"\xC3", What::not_utf8, ""},
             Case{"ab\tc", What::no_key, "\t"},
             Case{"x\xE6\x97\xA5y", What::no_key, "\xE6\x97\xA5"},
             Case{std::string(89, 'x'), What::none, ""},
             Case{std::string(90, 'x'), What::too_long, ""},
         }) {
        Word word;
        WordProblem problem = make_word(c.typed, word);
        EXPECT_EQ(problem.what, c.what) << c.typed;
        EXPECT_EQ(problem.character, c.character) << c.typed;
        EXPECT_EQ(search_word_of(c.typed).empty(), c.what != What::none) << c.typed;
    }
}

constexpr const char* dictionary = "d.dic";

// Records 0-3, at bytes 0, 11, 21 and 32; record 2 is být's.
constexpr const char* four_records = "<abra>bush\n<byt>flat\n<byt>to be\n<mel>sand\n";

std::string u32(std::uint32_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

// The dictionary with a forms file of that body and, when accents, an
// accents file that spells record 2 "být".
SideFiles write_dictionary(TempDir& dir, const std::string& forms_body, bool accents)
{
    dir.write(dictionary, with_set_trailer(four_records));
    DictionaryIdentity identity = identity_of_records(four_records);
    dir.write("d.frm", forms_file_text(identity, forms_body));
    if (accents)
        dir.write("d.acc", side_file_header(accents_kind, identity) + u32(4) + u32(0) + u32(0) + u32(0) +
                               u32(4) + u32(4) + "b\xC3\xBDt");
    Files files(dir.fd());
    return open_side_files(files, dictionary);
}

// Each hit as "group place spelled|record", the group "-" for the word's own.
struct Hits final : WordSink {
    void hit(const WordHit& hit) override
    {
        got += std::string(hit.group != nullptr ? hit.group->headword : "-") + " " + std::to_string(hit.place) +
               " " + std::string(hit.spelled) + "|" + hit.record;
    }
    std::string got;
};

struct Looked {
    std::string hits;
    WordOutcome outcome;
};

Looked look_up_in(TempDir& dir, SideFiles& side, const std::string& typed, LookUpSettings settings = {})
{
    Files files(dir.fd());
    Word word;
    EXPECT_EQ(make_word(typed, word).what, WordProblem::What::none);
    Record record = {};
    Hits hits;
    OpenDictionary open(files, dictionary);
    WordOutcome outcome = look_up_word(open, record, &side, word, hits, settings);
    return {hits.got, outcome};
}

// bytu is a form of byt, byl of být, and the two headwords share their
// search word: each group keeps its own headword's records, and only a
// Czech word without ? and * has groups.
TEST(WordLookUp, AFormBringsEachHeadwordsOwnRecords)
{
    TempDir dir;
    SideFiles side = write_dictionary(dir, "b?tu\tb?tu\tbyt\t1\t11\nbyl\tbyl\tbýt\t1\t11\nbytu\tbytu\tbyt\t1\t11\n", true);
    struct Case {
        std::string typed;
        bool forms;
        std::string hits;
        std::size_t groups;
    };
    for (const Case& c : {
             Case{"byt", true, "- 1 |byt: flat\n- 2 být|byt: to be\n", 0},
             Case{"bytu", true, "byt 1 |byt: flat\n", 1},
             Case{"byl", true, "být 2 být|byt: to be\n", 1},
             Case{"bytu", false, "", 0},
             Case{"b?tu", true, "", 0},
             Case{"\\flat", true, "- 1 |byt: flat\n", 0},
         }) {
        Looked run = look_up_in(dir, side, c.typed, {.forms = c.forms});
        EXPECT_EQ(run.hits, c.hits) << c.typed;
        ASSERT_EQ(run.outcome.groups.size(), c.groups) << c.typed;
        for (const GroupOutcome& group : run.outcome.groups)
            EXPECT_EQ(group.counts.hits, 1) << group.of.headword;
    }
}

// A word typed in full has its own records spelled just so first, and
// typed in lower case a name's last; the prompt, which knows no accents,
// and an English word keep the file's order.
TEST(WordLookUp, TheRecordsSpelledAsTypedComeFirst)
{
    TempDir dir;
    const char* records = "<zen>Zen\n<zen>harvest\n<zen>harvests\n";
    dir.write(dictionary, with_set_trailer(records));
    dir.write("d.acc", side_file_header(accents_kind, identity_of_records(records)) +
                           accents_body({"Zen", "\xC5\xBE" "e\xC5\x88", ""}));
    Files files(dir.fd());
    SideFiles side = open_side_files(files, dictionary);
    struct Case {
        std::string typed;
        std::string hits;
    };
    for (const Case& c : {
             Case{"žeň", "- 1 žeň|zen: harvest\n- 2 |zen: harvests\n- 0 Zen|zen: Zen\n"},
             Case{"zen", "- 2 |zen: harvests\n- 1 žeň|zen: harvest\n- 0 Zen|zen: Zen\n"},
             Case{"Zen", "- 0 Zen|zen: Zen\n- 2 |zen: harvests\n- 1 žeň|zen: harvest\n"},
             Case{"\\harvest", "- 1 žeň|zen: harvest\n- 2 |zen: harvests\n"},
         }) {
        Looked run = look_up_in(dir, side, c.typed);
        EXPECT_EQ(run.hits, c.hits) << c.typed;
    }
    Record record = {};
    Hits hits;
    OpenDictionary open(files, dictionary);
    look_up_word(open, record, &side, Word::of_search_word("zen", 3), hits);
    EXPECT_EQ(hits.got, "- 0 Zen|zen: Zen\n- 1 žeň|zen: harvest\n- 2 |zen: harvests\n");
}

// A headword's records are read from where the forms file says they start,
// up to the first record of another Czech part; a place that leads
// elsewhere gives nothing, and none at all makes it a search of the file,
// which stops at the first record past the headword.
TEST(WordLookUp, AGroupIsReadFromItsPlaceOrSearched)
{
    struct Case {
        std::string at;
        std::string hits;
        std::int32_t records;
    };
    for (const Case& c : {
             Case{"1\t11", "byt 1 |byt: flat\nbyt 2 |byt: to be\n", 0},
             Case{"2\t21", "byt 2 |byt: to be\n", 0},
             Case{"0\t0", "", 0},
             Case{"1\t1000", "", 0},
             Case{"-1\t-1", "byt 1 |byt: flat\nbyt 2 |byt: to be\n", 3},
             // one of the two unknown is no place: searched
             Case{"-1\t11", "byt 1 |byt: flat\nbyt 2 |byt: to be\n", 3},
             Case{"1\t-1", "byt 1 |byt: flat\nbyt 2 |byt: to be\n", 3},
             // the last place there is: no count past it
             Case{"2147483647\t11", "byt 2147483647 |byt: flat\n", 0},
         }) {
        TempDir dir;
        SideFiles side = write_dictionary(dir, "bytu\tbytu\tbyt\t" + c.at + "\n", false);
        Looked run = look_up_in(dir, side, "bytu");
        EXPECT_EQ(run.hits, c.hits) << c.at;
        ASSERT_EQ(run.outcome.groups.size(), 1u);
        EXPECT_EQ(run.outcome.groups[0].counts.totrecs, c.records) << c.at;
    }
}

// Without the dictionary the groups are still named, with nothing read.
TEST(WordLookUp, AMissingDictionaryGivesNoHitsAndEmptyGroups)
{
    TempDir dir;
    SideFiles side = write_dictionary(dir, "bytu\tbytu\tbyt\t1\t11\n", false);
    dir.remove(dictionary);
    Looked run = look_up_in(dir, side, "bytu");
    EXPECT_EQ(run.hits, "");
    EXPECT_EQ(run.outcome.own.open_error, ENOENT);
    ASSERT_EQ(run.outcome.groups.size(), 1u);
    EXPECT_EQ(run.outcome.groups[0].counts.hits, 0);
    EXPECT_EQ(run.outcome.groups[0].counts.totrecs, 0);
}

// An English word or a pattern is no form: no group, whatever the forms
// file holds under its text.
TEST(WordLookUp, OnlyACzechWordHasGroups)
{
    TempDir dir;
    SideFiles side = write_dictionary(dir, "\\byt\t\\byt\tbyt\t1\t11\nby?\tby?\tbyt\t1\t11\nbyt*\tbyt*\tbyt\t1\t11\n",
                                      false);
    for (const char* typed : {"\\byt", "by?", "byt*"})
        EXPECT_TRUE(look_up_in(dir, side, typed).outcome.groups.empty()) << typed;
}

}  // namespace
}  // namespace vt::test
