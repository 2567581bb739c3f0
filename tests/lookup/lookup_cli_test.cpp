// verbatrove-lookup as a user and a script meet it: the built program run on
// a small dictionary (fixtures/$vtrove.dic, fourteen records, one with
// control bytes, one without its closing '>').
#include "tests/support/json.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace vt::test {
namespace {

// Checks the built program from outside: each run is a child process whose exit status, standard
// output and standard error are compared with expected text. Four tables of cases, for searches,
// options, batch input and errors, go through one parameterized test. The separate tests below are
// for what a table row cannot hold: a program moved to another folder, parsed JSON, a two-way
// conversation, a closed pipe and a full device. Most runs start in the fixtures folder, so the
// expected hits and record counts depend on that dictionary and change with it.
const std::string program = VT_LOOKUP;
const std::string fixtures = VT_SOURCE_DIR "/tests/lookup/fixtures";

struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;   // stdin
    // 0 when at least one word has a hit, 1 when none has, 2 for an error, even if earlier words
    // were already answered.
    int status;
    std::string out;
    std::string err;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the struct as raw bytes instead of the case's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The tables run as suites named Searches/LookupCli and so on, so the plain TEST(LookupCli, ...)
// tests below can share the name without having to share this fixture class.
class LookupCli : public ::testing::TestWithParam<Case> {};

TEST_P(LookupCli, WritesItsHitsAndStatus)
{
    const Case& c = GetParam();
    // The working folder matters: cases without -d find $vtrove.dic there, and the relative path
    // ../fixtures/$vtrove.dic resolves from it.
    ProgramRun run = run_program(program, c.args, fixtures, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

// Ends the messages about a wrong option. Errors about a word or a dictionary file come without
// it.
const std::string usage_hint = "Try 'verbatrove-lookup --help' for more information.\n";

// One word prints its hits bare; from two words on, each gets a "== " line, even those without a
// hit. In a pattern * stands for zero or more letters, so mel* takes mel as well as melka, while ?
// needs exactly one. A leading backslash, doubled in C++ strings, searches the English side. 89
// characters is the longest word accepted; the Errors table has the refused one of 90.
INSTANTIATE_TEST_SUITE_P(
    Searches, LookupCli,
    ::testing::Values(
        Case{"czech_word", {"pes"}, "", 0, "pes: dog\n", ""},
        Case{"star_takes_the_bare_word_too", {"mel*"}, "", 0, "mel: sand\nmelka: small stone\nmelo: stone\n", ""},
        Case{"question_mark_is_one_letter", {"m?l"}, "", 0, "mel: sand\n", ""},
        Case{"english_search_anywhere", {"\\house"}, "", 0,
             "dum: house; home\ntady: here; in the house\n", ""},
        Case{"lowered_and_accents_folded", {"KOčKA"}, "", 0, "kocka: cat\n", ""},
        Case{"a_pc_letter_typed_in_utf8", {"ß*"}, "", 0, "ßt: beta\n", ""},
        Case{"control_bytes_show_as_glyphs", {"tab"}, "", 0, "tab: with☺smile○tab←escape\n", ""},
        Case{"record_without_separator", {"z*"}, "", 0, "zzz\n", ""},
        Case{"no_hit", {"xyz"}, "", 1, "", ""},
        Case{"commands_are_words_here", {"x", "h"}, "", 1, "== x\n== h\n", ""},
        Case{"several_words_each_headed", {"pes", "\\stone", "xyz"}, "", 0,
             "== pes\npes: dog\n== \\stone\nmelka: small stone\nmelo: stone\n== xyz\n", ""},
        Case{"after_double_dash_a_word", {"--", "-c"}, "", 1, "", ""},
        Case{"word_of_89_characters", {std::string(89, 'a')}, "", 1, "", ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A count stands alone for one word and is followed by the word for several. The bare backslash is
// an empty English text and counts all 14 records, even the one without a separator. The summary
// gives the records read, not the dictionary's size: xyz stops after 13 of 14. With -w, melo
// (stone) comes before melka (small stone), the reverse of the order in the Searches table.
INSTANTIATE_TEST_SUITE_P(
    Options, LookupCli,
    ::testing::Values(
        Case{"count", {"-c", "mel*"}, "", 0, "3\n", ""},
        Case{"count_of_several_words", {"--count", "mel*", "xyz", "\\"}, "", 0, "3 mel*\n0 xyz\n14 \\\n", ""},
        Case{"count_of_none", {"-c", "xyz"}, "", 1, "0\n", ""},
        Case{"verbose_summary_on_stderr", {"-v", "Kočka"}, "", 0, "kocka: cat\n",
             "1 hits found in Czech dictionary\n"},
        Case{"verbose_no_hit_after_early_stop", {"-cv", "xyz"}, "", 1, "0\n",
             "No hit(s) found for xyz in 13 records\n"},
        Case{"dictionary_by_path", {"-d", "../fixtures/$vtrove.dic", "pes"}, "", 0, "pes: dog\n", ""},
        Case{"dictionary_joined", {"-d../fixtures/$vtrove.dic", "pes"}, "", 0, "pes: dog\n", ""},
        Case{"dictionary_long_form", {"--dictionary=" + fixtures + "/$vtrove.dic", "pes"}, "", 0,
             "pes: dog\n", ""},
        Case{"options_after_words", {"pes", "-c"}, "", 0, "1\n", ""},
        // -w ranks by the words themselves, without the blanks before them
        Case{"whole_words_without_the_blank_before", {"-w", "\\ stone"}, "", 0, "melo: stone\nmelka: small stone\n",
             ""},
        // a word of blanks is near every short headword: no suggestions
        Case{"a_blank_word_has_no_suggestions", {" "}, "", 1, "", ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// With no word among the arguments, words are read from standard input. Blank lines are skipped, a
// carriage return before the newline is dropped, and a last line without a newline still counts.
// Lines are answered as they are read, so pes is already printed when the bad line ends the run
// with status 2, and pas is not looked up. Of the line of 1,048,576 letters the message quotes
// only the first 360.
INSTANTIATE_TEST_SUITE_P(
    Batch, LookupCli,
    ::testing::Values(
        Case{"one_word_a_line_each_headed", {}, "pes\n\nMEL\r\nxyz", 0,
             "== pes\npes: dog\n== MEL\nmel: sand\n== xyz\n", ""},
        Case{"counts", {"-c"}, "pes\nmel*\n", 0, "1 pes\n3 mel*\n", ""},
        Case{"empty_input", {}, "", 1, "", ""},
        Case{"a_bad_line_ends_the_run_where_it_stands", {}, "pes\nk\xe8\npas\n", 2, "== pes\npes: dog\n",
             "verbatrove-lookup: \"k\\xE8\": not valid UTF-8\n"},
        Case{"a_line_of_a_megabyte_is_named_by_its_start", {}, "pes\n" + std::string(1 << 20, 'a') + "\npes\n", 2,
             "== pes\npes: dog\n",
             "verbatrove-lookup: \"" + std::string(360, 'a') + "\": longer than the prompt's 89 characters\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Nothing reaches standard output here: all words on the command line are checked before the first
// is looked up, so even a good word ahead of a bad one prints nothing. /proc/self/mem counts as a
// regular file, unlike /dev/zero, but reading it at address 0 fails, which gives a read error
// after a successful open. The bytes C1 81 are a two-byte spelling of 0x41, the letter A, which
// UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(
    Errors, LookupCli,
    ::testing::Values(
        Case{"missing_dictionary_file", {"-d", "nothere.dic", "pes"}, "", 2, "",
             "verbatrove-lookup: nothere.dic: No such file or directory\n"},
        Case{"dictionary_is_a_folder", {"-d", ".", "pes"}, "", 2, "", "verbatrove-lookup: .: Is a directory\n"},
        Case{"dictionary_is_a_device", {"-d", "/dev/zero", "pes"}, "", 2, "",
             "verbatrove-lookup: /dev/zero: not a regular file\n"},
        Case{"dictionary_read_error", {"-d", "/proc/self/mem", "pes"}, "", 2, "",
             "verbatrove-lookup: /proc/self/mem: read error: Input/output error\n"},
        Case{"dictionary_read_error_with_count", {"-c", "-d", "/proc/self/mem", "\\x"}, "", 2, "",
             "verbatrove-lookup: /proc/self/mem: read error: Input/output error\n"},
        Case{"unknown_option", {"-z", "pes"}, "", 2, "", "verbatrove-lookup: unknown option -z\n" + usage_hint},
        Case{"unknown_long_option", {"--colour", "pes"}, "", 2, "",
             "verbatrove-lookup: unknown option --colour\n" + usage_hint},
        Case{"switch_with_a_value", {"--json=yes", "pes"}, "", 2, "",
             "verbatrove-lookup: option --json takes no value\n" + usage_hint},
        Case{"dictionary_without_file", {"pes", "-d"}, "", 2, "",
             "verbatrove-lookup: option -d needs a file name\n" + usage_hint},
        Case{"empty_dictionary_name", {"--dictionary=", "pes"}, "", 2, "",
             "verbatrove-lookup: option --dictionary needs a file name\n" + usage_hint},
        Case{"word_not_utf8_no_output_at_all", {"pes", "k\xe8\x8d", "mel"}, "", 2, "",
             "verbatrove-lookup: \"k\\xE8\\x8D\": not valid UTF-8\n"},
        Case{"overlong_utf8_form", {"\xc1\x81"}, "", 2, "", "verbatrove-lookup: \"\\xC1\\x81\": not valid UTF-8\n"},
        Case{"control_character", {"a\tb"}, "", 2, "",
             "verbatrove-lookup: \"a\\x09b\": U+0009 cannot be typed at the prompt\n"},
        Case{"character_without_a_pc_byte", {"5€"}, "", 2, "",
             "verbatrove-lookup: \"5€\": € (U+20AC) cannot be typed at the prompt\n"},
        Case{"longer_than_the_prompt", {std::string(90, 'a')}, "", 2, "",
             "verbatrove-lookup: \"" + std::string(90, 'a') + "\": longer than the prompt's 89 characters\n"},
        Case{"empty_word", {""}, "", 2, "", "verbatrove-lookup: \"\": an empty word\n"},
        Case{"every_bad_word_named", {"", "a\x01"}, "", 2, "",
             "verbatrove-lookup: \"\": an empty word\n"
             "verbatrove-lookup: \"a\\x01\": U+0001 cannot be typed at the prompt\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Without -d the dictionary is looked for by its own name, and a missing one
// says where: a copy of the program alone in its folder, one hard-linked
// into an installed layout whose data folder lacks the file, and one that
// cannot tell where it stands (no /proc; as root only).
TEST(LookupCli, MissingDictionarySaysWhereItWasLookedFor)
{
    TempDir dir;
    std::string alone = dir.path() + "/verbatrove-lookup";
    // The copy puts the program in a folder with no data folder near it, and on the same file
    // system as the link made below, since a hard link cannot cross file systems.
    ASSERT_EQ(run_program("/bin/cp", {program, alone}, dir.path()).status, 0);
    // The data folder exists but stays empty, so the linked program finds it and still misses the
    // file. The runs start in work, which has no dictionary either.
    ASSERT_EQ(run_program("/bin/mkdir", {"-p", "prefix/bin", "prefix/share/verbatrove", "work"}, dir.path()).status, 0);
    std::string linked = dir.path() + "/prefix/bin/verbatrove-lookup";
    // A symbolic link would not do: /proc/self/exe resolves it to the copy, and the program would
    // look beside that instead of in prefix.
    ASSERT_EQ(::link(alone.c_str(), linked.c_str()), 0);
    const std::string missing = "verbatrove-lookup: $vtrove.dic: No such file or directory (looked in the current folder ";
    const struct {
        std::string binary;
        std::vector<std::string> args;
        std::string where;
    } cases[] = {
        {alone, {"pes"}, "only: no data folder beside the program in " + dir.path() +
                             ": neither ../share/verbatrove nor share/verbatrove)\n"},
        {alone, {"--json", "pes", "mel"}, "only: no data folder beside the program in " + dir.path() +
                                              ": neither ../share/verbatrove nor share/verbatrove)\n"},
        {linked, {"pes"}, "and in " + dir.path() + "/prefix/share/verbatrove)\n"},
    };
    for (const auto& c : cases) {
        ProgramRun run = run_program(c.binary, c.args, dir.path() + "/work");
        EXPECT_EQ(run.status, 2) << c.binary;
        EXPECT_EQ(run.out, "") << c.binary;
        EXPECT_EQ(run.err, missing + c.where) << c.binary;
    }
    // Mounting over /proc needs root; other users end here with the cases above checked.
    if (::geteuid() != 0)
        return;
    // The new mount namespace keeps the empty /proc from the rest of the system.
    ProgramRun no_proc = run_program("/usr/bin/unshare", {"-m", "sh", "-c",
        "mount -t tmpfs none /proc && exec '" + alone + "' pes"}, dir.path() + "/work");
    // Status 2 is the program's own error for a missing dictionary; another status is taken as a
    // failure to set up the namespace or the mount.
    if (no_proc.status != 2)
        GTEST_SKIP() << "no mount namespace here: " << no_proc.err;
    EXPECT_EQ(no_proc.err, missing + "only: the program's own folder is unknown "
                                     "(/proc/self/exe: No such file or directory))\n");
}

TEST(LookupCli, HelpAndVersion)
{
    ProgramRun help = run_program(program, {"--help"}, fixtures);
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only there, so this tests that the help begins
    // with the usage line.
    EXPECT_EQ(help.out.rfind("usage: verbatrove-lookup [OPTIONS] [WORD...]\n", 0), 0u) << help.out;
    for (const char* option : {"--count", "--json", "--dictionary", "--verbose", "--quiet", "--word", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The word after --version is not looked up: the version line is the whole output.
    ProgramRun version = run_program(program, {"--version", "pes"}, fixtures);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "verbatrove-lookup " VT_VERSION "\n");
}

// Each line must parse as a JSON value of its own. A bad line is reported and left out, so the
// caller's comparison fails too; an ASSERT cannot be used in a function that returns a value.
std::vector<JsonValue> json_lines(const std::string& out)
{
    std::vector<JsonValue> values;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::optional<JsonValue> value = parse_json(line);
        EXPECT_TRUE(value.has_value()) << "not JSON: " << line;
        if (value)
            values.push_back(*value);
    }
    return values;
}

// Objects of one key set: the strings or numbers of each, in order.
std::string fields(const JsonValue& v)
{
    std::string text;
    for (std::size_t i = 0; i < v.keys.size(); ++i) {
        const JsonValue& value = v.values[i];
        text += v.keys[i] + "=";
        // The cast makes a count read as 1 rather than 1.000000.
        text += value.kind == JsonValue::Kind::number ? std::to_string(static_cast<long>(value.number))
                                                      : value.string;
        text += ";";
    }
    return text;
}

TEST(LookupCli, JsonHasAnObjectPerHitAndPerWord)
{
    ProgramRun run = run_program(program, {"--json", "mel?", "\\house", "tab", "a\"b"}, fixtures);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> got;
    for (const JsonValue& v : json_lines(run.out)) {
        EXPECT_EQ(v.kind, JsonValue::Kind::object);
        got.push_back(fields(v));
    }
    // A word's hits come first and its counts last, with the word repeated as typed in each
    // object. The pattern mel? finds melo but not mel. The quote in a"b shows that strings are
    // escaped, or its line would not parse.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "word=mel?;czech=melo;english=stone;",
                       "word=mel?;search=mel?;hits=1;records=9;",
                       "word=\\house;czech=dum;english=house; home;",
                       "word=\\house;czech=tady;english=here; in the house;",
                       "word=\\house;search=\\house;hits=2;records=14;",
                       "word=tab;czech=tab;english=with☺smile○tab←escape;",
                       "word=tab;search=tab;hits=1;records=13;",
                       "word=a\"b;search=a\"b;hits=0;records=2;",
                   }));
}

// The hit objects go and one object per word stays, giving both the word as typed and the folded
// form searched for: Kočka and kocka.
TEST(LookupCli, JsonCountsOnlyWithCount)
{
    ProgramRun run = run_program(program, {"--json", "-c", "Kočka", "z*"}, fixtures);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> got;
    for (const JsonValue& v : json_lines(run.out))
        got.push_back(fields(v));
    EXPECT_EQ(got, (std::vector<std::string>{"word=Kočka;search=kocka;hits=1;records=6;",
                                             "word=z*;search=z*;hits=1;records=14;"}));
}

// Another program asks a word, reads the answer, asks the next: each answer
// must come before the next word is sent.
TEST(LookupCli, HoldsAConversationThroughPipes)
{
    // Input stays open between the questions, so answers held in a buffer until end of input would
    // never arrive here.
    ProgramPipe json(program, {"--json"}, fixtures);
    json.send("pes\n");
    EXPECT_EQ(json.receive_line(), "{\"word\":\"pes\",\"czech\":\"pes\",\"english\":\"dog\"}");
    EXPECT_EQ(json.receive_line(), "{\"word\":\"pes\",\"search\":\"pes\",\"hits\":1,\"records\":11}");
    json.send("xyz\n");
    EXPECT_EQ(json.receive_line(), "{\"word\":\"xyz\",\"search\":\"xyz\",\"hits\":0,\"records\":13}");
    // One hit in the conversation is enough for 0, although the last word missed.
    EXPECT_EQ(json.finish(), 0);

    // The word follows its count even for the first line, unlike for a single word given as an
    // argument.
    ProgramPipe count(program, {"-c"}, fixtures);
    count.send("mel*\n");
    EXPECT_EQ(count.receive_line(), "3 mel*");
    count.send("xyz\n");
    EXPECT_EQ(count.receive_line(), "0 xyz");
    EXPECT_EQ(count.finish(), 0);
}

// For commands that need redirections or pipes; it starts in the fixtures folder, so the program
// finds its dictionary.
int shell(const std::string& command)
{
    return run_program("/bin/sh", {"-c", command}, fixtures).status;
}

// `| head -1` ends it as a writer to a closed pipe, with nothing on stderr,
// also when it was started with SIGPIPE ignored.
TEST(LookupCli, ReaderClosingEarlyEndsItQuietly)
{
    TempDir dir;
    std::string err = dir.path() + "/err";
    // Enough output to fill the pipe, which the program widens to 1 MiB:
    // every record, many times over.
    std::string words;
    // The quotes keep the shell from expanding * to file names. With too few words all output
    // would fit in the pipe, and the program could end normally before head closes it.
    for (int i = 0; i < 6000; ++i)
        words += " '*'";
    // An ignored signal stays ignored across exec, so in the second round the program starts with
    // SIGPIPE ignored and must still die of it.
    for (std::string ignore : {"", "trap '' PIPE\n"}) {
        // PIPESTATUS[0] is the program's status, where $? would be that of head. It is a bash
        // feature, hence the explicit bash below.
        dir.write("pipe.sh", ignore + "'" + program + "'" + words + " 2>'" + err +
                                 "' | head -n 1 >/dev/null\nexit ${PIPESTATUS[0]}\n");
        // A shell reports death by a signal as 128 plus its number, here 128 + 13 = 141.
        EXPECT_EQ(shell("bash '" + dir.path() + "/pipe.sh'"), 128 + SIGPIPE) << ignore;
        EXPECT_EQ(run_program("/bin/cat", {err}, dir.path()).out, "") << ignore;
    }
}

// Writes to /dev/full fail with "No space left on device". The word has a hit, yet the status must
// be 2, not 0.
TEST(LookupCli, WriteErrorIsReported)
{
    TempDir dir;
    std::string err = dir.path() + "/err";
    EXPECT_EQ(shell("'" + program + "' pes >/dev/full 2>'" + err + "'"), 2);
    EXPECT_EQ(run_program("/bin/cat", {err}, dir.path()).out,
              "verbatrove-lookup: standard output: No space left on device\n");
}

}  // namespace
}  // namespace vt::test
