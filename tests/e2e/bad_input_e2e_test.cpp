// Bad input of every kind, through the program on a real terminal: broken
// and hostile dictionary files and help pages, odd keyboard input, the end
// of the input at each kind of read, and signals. Each row plays its input
// and checks what the user sees; then the run must end cleanly, the way the
// row says: at a prompt that still takes the exit command, at the end of
// the input, or by the signal. Every run must leave the terminal's modes as
// they were, its pen in the default colours, and must never have sent the
// terminal a control that the program did not mean.
#include "console/escape_sequences.h"
#include "tests/e2e/program.h"
#include "tests/support/read_file.h"
#include "tests/support/records.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vt::e2e {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// Enough for a flood of output on a slow, loaded machine; only a failing
// test waits this long.
constexpr Deadline flood = 120s;

enum class End {
    at_prompt,     // the row leaves a fresh prompt: the exit command must work there
    input_ended,   // the input ran out: the run ends with the farewell
    by_signal,     // the row sent Row::signal: the run ends by it
};

class BadInput;

struct Row {
    std::string name;
    std::function<void(const test::TempDir&)> files;   // the folder before the start
    std::function<void(BadInput&)> play;
    End end = End::at_prompt;
    int signal = 0;
};

// The rows of a line too long for one row of the screen, as it shows:
// wrapped at 80 columns, each row without its trailing blanks.
std::vector<std::string> wrapped(const std::string& line)
{
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < line.size(); at += Terminal::columns) {
        std::string row = line.substr(at, Terminal::columns);
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
    }
    return rows;
}

// Columns that a row of UTF-8 text takes: one for each character.
int columns_of(const std::string& text)
{
    int columns = 0;
    for (char c : text)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

std::vector<std::string> joined(std::vector<std::string> rows, const std::vector<std::string>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

using test::generated_records;
using test::read_file;

// text with every character that means something in a regular expression
// taken as itself.
std::string regex_literal(std::string_view text)
{
    std::string literal;
    for (char c : text) {
        if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr)
            literal += '\\';
        literal += c;
    }
    return literal;
}

// The program's own sequences, as console/escape_sequences.h lists them:
// colours with any numbers, a column only the terminal's last (80), for a
// backspace over a wrapped line. Anything else after an ESC came from
// somewhere else.
std::regex own_sequences()
{
    std::string alternatives;
    for (std::string_view sequence : escape::fixed_sequences)
        alternatives += regex_literal(sequence) + "|";
    for (const escape::NumberedSequence& sequence : escape::numbered_sequences) {
        const std::string numbers = sequence.numbers == escape::Numbers::colours
                                        ? "[0-9;]*"
                                        : std::to_string(Terminal::columns);
        alternatives += regex_literal(escape::csi) + numbers + regex_literal({&sequence.final, 1}) + "|";
    }
    alternatives.pop_back();
    return std::regex(alternatives);
}

const std::regex own_sequence = own_sequences();
const std::regex colour_sequence(regex_literal(escape::csi) + "([0-9;]*)" +
                                  regex_literal({&escape::colours_final, 1}));

// Whether the program sent anything that acts on a terminal besides its own
// sequences and the plain controls (CR, LF, BS, TAB, BEL): another C0
// control, DEL, a C1 control in UTF-8, or an ESC that starts a sequence of
// someone else's.
testing::AssertionResult only_own_controls(const std::string& output)
{
    for (std::size_t i = 0; i < output.size(); ++i) {
        auto c = static_cast<unsigned char>(output[i]);
        bool stray = false;
        if (c == 0x1B) {
            std::smatch match;
            stray = !std::regex_search(output.cbegin() + static_cast<std::ptrdiff_t>(i), output.cend(),
                                       match, own_sequence, std::regex_constants::match_continuous);
        } else if (c < 0x20) {
            stray = c != '\r' && c != '\n' && c != '\b' && c != '\t' && c != '\a';
        } else if (c == 0x7F) {
            stray = true;
        } else if (c == 0xC2 && i + 1 < output.size()) {
            auto next = static_cast<unsigned char>(output[i + 1]);
            stray = next >= 0x80 && next < 0xA0;   // U+0080-U+009F
        }
        if (stray) {
            std::ostringstream context;
            for (std::size_t j = i; j < output.size() && j < i + 12; ++j)
                context << ' ' << std::hex << int(static_cast<unsigned char>(output[j]));
            return testing::AssertionFailure() << "a stray control at byte " << i << ":" << context.str();
        }
    }
    return testing::AssertionSuccess();
}

// Whether the last colour sequence the program sent puts the pen back to
// the terminal's defaults.
testing::AssertionResult pen_reset_at_end(const std::string& output)
{
    std::string last;
    for (std::sregex_iterator it(output.begin(), output.end(), colour_sequence), end; it != end; ++it)
        last = (*it)[1].str();
    if (last.empty() || last == "0")
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the last colour sequence is ESC [" << last << "m";
}

class BadInput : public ProgramTest, public testing::WithParamInterface<Row> {
public:
    using ProgramTest::enter;
    using ProgramTest::reach_prompt;
    using ProgramTest::wait_for_fresh_prompt;
    Terminal& terminal() { return term; }
    const test::TempDir& folder() const { return dir; }

    // A line looked up at a fresh prompt, and the rows that must follow
    // it, from the row under the prompt down to the summary line, with the
    // cursor after the summary and every cell black on light grey.
    void look_up(const std::string& line, const std::vector<std::string>& rows,
                 Deadline deadline = default_deadline())
    {
        SCOPED_TRACE("looking up " + line);
        enter(line);
        const int summary_row = first_result_row + int(rows.size()) - 1;
        ASSERT_TRUE(term.wait_for_row(summary_row, rows.back(), deadline));
        expect_rows(first_result_row, rows);
        EXPECT_EQ(term.cursor(), (Position{summary_row, columns_of(rows.back()) + 1}))
            << term.screen_text();
        EXPECT_TRUE(all_cells_are(term, 0, 7));
    }

    void expect_rows(int first, const std::vector<std::string>& rows)
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(term.row_text(first + int(i)), rows[i])
                << "row " << first + int(i) << "\n" << term.screen_text();
    }

    // The key that ends a key wait, then the prompt drawn anew.
    void next_prompt(std::string_view key = "k")
    {
        term.type(key);
        ASSERT_TRUE(wait_for_fresh_prompt());
    }

    void expect_typed_at_prompt(const std::string& typed)
    {
        EXPECT_EQ(term.row_text(prompt_row), std::string(prompt_second_row) + typed)
            << term.screen_text();
    }

    // The program with its standard input read from a file holding keys,
    // and its output on the terminal.
    void start_with_keys(std::string_view keys)
    {
        dir.write(".keys", keys);
        term.start("/bin/sh", dir.path(), {"-c", "exec \"$0\" <.keys", program_path()});
    }

    // Ctrl-C through the terminal; other signals straight to the program.
    void send_signal(int sig)
    {
        if (sig == SIGINT) {
            term.ctrl('c');
            return;
        }
        ASSERT_EQ(::kill(term.pid(), sig), 0);
    }

    // A count from /proc/PID/io: "wchar:" the bytes the process has written
    // so far, to the terminal and elsewhere, "syscw:" its write calls.
    static long io_count(pid_t pid, std::string_view name)
    {
        std::istringstream io(read_file("/proc/" + std::to_string(pid) + "/io"));
        std::string field;
        long count = -1;
        while (io >> field >> count)
            if (field == name)
                return count;
        return -1;
    }
    static long bytes_written(pid_t pid) { return io_count(pid, "wchar:"); }

    // Waits until the program has written at least count bytes.
    static testing::AssertionResult wait_for_written(pid_t pid, long count)
    {
        const auto end = std::chrono::steady_clock::now() + default_deadline();
        long written = 0;
        while ((written = bytes_written(pid)) < count) {
            if (std::chrono::steady_clock::now() > end)
                return testing::AssertionFailure()
                       << "the program wrote " << written << " bytes, not " << count;
            std::this_thread::yield();
        }
        return testing::AssertionSuccess();
    }
    long write_calls() const { return io_count(term.pid(), "syscw:"); }

    // Whether the program sleeps inside a write: on a terminal nobody
    // reads, it waits there for room. Where /proc does not tell the call
    // (it needs the right to trace the process), a full line discipline
    // buffer stands for it.
    bool waits_in_a_write()
    {
        const std::string proc = "/proc/" + std::to_string(term.pid());
        std::string call = read_file(proc + "/syscall");
        if (call.empty())
            return term.unread_bytes() >= 4000;
        std::string stat = read_file(proc + "/stat");
        std::size_t after_name = stat.rfind(") ");
        bool sleeping = after_name != std::string::npos && stat.compare(after_name + 2, 1, "S") == 0;
        return sleeping && call.starts_with(std::to_string(SYS_write) + " ");
    }

    // Waits, without reading the terminal, until the program has filled it
    // and waits for room.
    testing::AssertionResult wait_for_full_terminal()
    {
        const auto end = std::chrono::steady_clock::now() + default_deadline();
        while (!waits_in_a_write()) {
            if (std::chrono::steady_clock::now() > end)
                return testing::AssertionFailure()
                       << "the program never waited in a write; it wrote "
                       << bytes_written(term.pid()) << " bytes";
            std::this_thread::yield();
        }
        return testing::AssertionSuccess();
    }
};

TEST_P(BadInput, ShowsWhatItMustAndEndsCleanly)
{
    const Row& row = GetParam();
    if (row.files)
        row.files(dir);
    ASSERT_NO_FATAL_FAILURE(row.play(*this));

    switch (row.end) {
    case End::at_prompt:
        ASSERT_TRUE(wait_for_fresh_prompt());
        enter("x");
        [[fallthrough]];
    case End::input_ended: {
        ExitStatus status = term.wait_exit();
        EXPECT_TRUE(status.exited_with(0)) << status << "\n" << term.screen_text();
        EXPECT_EQ(term.row_text(2), "Nashledanou!") << term.screen_text();
        break;
    }
    case End::by_signal: {
        ExitStatus status = term.wait_exit(flood);
        EXPECT_TRUE(status.killed_by(row.signal)) << status << "\n" << term.screen_text();
        break;
    }
    }
    EXPECT_TRUE(all_cells_default(term));
    EXPECT_TRUE(pen_reset_at_end(term.output()));
    EXPECT_TRUE(same_modes(term.modes_before_start(), term.modes_at_exit()));
    EXPECT_TRUE(only_own_controls(term.output()));
}

// Failure messages name the row, not its bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// ---- rows ------------------------------------------------------------------

auto with_dictionary(std::string text)
{
    return [text](const test::TempDir& dir) { dir.write("$vtrove.dic", text); };
}

auto with_six_records_and(std::vector<std::pair<std::string, std::string>> pages)
{
    return [pages](const test::TempDir& dir) {
        dir.write("$vtrove.dic", std::string(six_records));
        for (const auto& [name, text] : pages)
            dir.write(name, text);
    };
}

// The prompt, one look-up with what it must show, and the key wait.
auto shows(std::string line, std::vector<std::string> rows)
{
    return [line, rows](BadInput& t) {
        ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
        ASSERT_NO_FATAL_FAILURE(t.look_up(line, rows));
        ASSERT_NO_FATAL_FAILURE(t.next_prompt());
    };
}

const std::vector<std::string> open_failure = {"", " Error in opening file", "",
                                               " No hit(s) found for mel in 0 records"};
const std::vector<std::string> mel_found = {" mel: sand", "", " 1 hits found in Czech dictionary"};

// A line of 83 bytes after the Czech part "mel", cut so that the record
// with its newline fills the 89 bytes.
std::vector<std::string> cut_mel_record(const std::string& english)
{
    return wrapped(" mel: " + english.substr(0, 83));
}

std::string repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::string huge_page()
{
    std::string page;
    char line[32];
    for (int i = 0; i < 160000; ++i) {
        std::snprintf(line, sizeof line, "page line %06d\r\n", i);
        page += line;
    }
    return page + "THE END";
}

// A help page is up: a key read waits on it.
void wait_for_page(BadInput& t, int row, const std::string& text, Deadline deadline = default_deadline())
{
    ASSERT_TRUE(t.terminal().wait_for_row(row, text, deadline));
    EXPECT_TRUE(all_cells_are(t.terminal(), 0, 7));
}

const std::vector<Row> dictionary_rows = {
    {"DictionaryMissing", nullptr, shows("mel", open_failure)},
    {"DictionaryNameIsADirectory",
     [](const test::TempDir& dir) { std::filesystem::create_directory(dir.path() + "/$vtrove.dic"); },
     shows("mel", open_failure)},
    {"DictionaryEmpty", with_dictionary(""),
     shows("mel", {"", " No hit(s) found for mel in 0 records"})},
    {"OneLineWithoutItsNewline", with_dictionary("<mel>sand"),
     shows("mel", {"", " No hit(s) found for mel in 0 records"})},
    {"AnExecutableAsDictionary",
     [](const test::TempDir& dir) { dir.write("$vtrove.dic", read_file("/bin/true")); },
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         t.enter("*");
         Terminal& term = t.terminal();
         const std::regex summary(" (\\d+ hits found in Czech dictionary|No hit\\(s\\) found for \\* in 0 records)");
         ASSERT_TRUE(term.wait_until(
             [&] {
                 std::string row = term.row_text(term.cursor().row);
                 return std::regex_match(row, summary) && term.cursor().column == int(row.size()) + 1;
             },
             "the summary line with the cursor after it", flood));
         EXPECT_TRUE(all_cells_are(term, 0, 7));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
    {"NulBytesInALine", with_dictionary("<abra>bush\n<m\0el>sa\0nd\n<melo>stone\n"s),
     shows("mel", mel_found)},
    {"CtrlZInTheMiddle", with_dictionary("<abra>bush\n<mel>sa\x1and\n<melo>stone\n"),
     shows("*", {" abra: bush", "", " 1 hits found in Czech dictionary"})},
    {"CarriageReturnOnlyLineEnds", with_dictionary("<abra>bush\r<mel>sand\r<melo>stone\r"),
     shows("*", {"", " No hit(s) found for * in 0 records"})},
    {"ALineOf10000Bytes",
     with_dictionary("<abra>bush\n<mel>" + std::string(9995, 's') + "\n<melo>stone\n"),
     shows("mel*", joined(cut_mel_record(std::string(83, 's')),
                          {" melo: stone", "", " 2 hits found in Czech dictionary"}))},
    {"CodesExpandingPast89Bytes",
     with_dictionary("<abra>bush\n<mel>" + std::string(30, '#') + "\n<melo>stone\n"),
     shows("mel*", joined(cut_mel_record(repeated(" the ", 30)),
                          {" melo: stone", "", " 2 hits found in Czech dictionary"}))},
    {"ControlBytesInARecordShowAsGlyphs",
     with_dictionary("<abra>bush\n<mel>\x1b[1m\x1b[31mred\x1b" "c\x01\x7f\x9b\a\n<melo>stone\n"),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         ASSERT_NO_FATAL_FAILURE(t.look_up(
             "mel", {" mel: ←[1m←[31mred←c☺⌂¢", "", " 1 hits found in Czech dictionary"}));
         EXPECT_EQ(t.terminal().cell(first_result_row, 7).text, "←");
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
    {"RecordsOutOfOrder", with_dictionary("<z>last\n<mel>sand\n<a>first\n<\x82>high\n"),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         ASSERT_NO_FATAL_FAILURE(t.look_up("mel", {"", " No hit(s) found for mel in 0 records"}));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
         ASSERT_NO_FATAL_FAILURE(t.look_up(
             "*", {" z: last", " mel: sand", " a: first", " é: high", "", " 4 hits found in Czech dictionary"}));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
    {"RemovedThenPutBackBetweenLookUps", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         ASSERT_NO_FATAL_FAILURE(t.look_up("mel", mel_found));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
         t.folder().remove("$vtrove.dic");
         ASSERT_NO_FATAL_FAILURE(t.look_up("mel", open_failure));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
         t.folder().write("$vtrove.dic", std::string(six_records));
         ASSERT_NO_FATAL_FAILURE(t.look_up("mel", mel_found));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
    {"ReplacedByALargerFileBetweenLookUps", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         ASSERT_NO_FATAL_FAILURE(t.look_up("\\stone", {" melka: small stone", " melo: stone", "",
                                                       " 2 hits found in Czech dictionary"}));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
         t.folder().write("$vtrove.dic", std::string(six_records) + "<pra>stone age\n" +
                                             generated_records(2000, 'z'));
         ASSERT_NO_FATAL_FAILURE(t.look_up("\\stone", {" melka: small stone", " melo: stone",
                                                       " pra: stone age", "",
                                                       " 3 hits found in Czech dictionary"}));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
         ASSERT_NO_FATAL_FAILURE(t.look_up("?zzz", {"", " No hit(s) found for ?zzz in 2007 records"}));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
    {"TwentyThousandHitLinesInFewWrites", with_dictionary(generated_records(20000)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         const long before = t.write_calls();
         t.enter("*");
         ASSERT_TRUE(t.terminal().wait_for_row(Terminal::rows, " 20000 hits found in Czech dictionary", flood));
         t.expect_rows(Terminal::rows - 2, {" a19999: word 19999", ""});
         // About 400 KB: a few blocks, and one more each few milliseconds
         // that the terminal takes to read them; one a line would be 20,000.
         EXPECT_LT(t.write_calls() - before, 1000);
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
    {"MoreThan32767Records", with_dictionary(generated_records(33000)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         ASSERT_NO_FATAL_FAILURE(
             t.look_up("?zzz", {"", " No hit(s) found for ?zzz in 33000 records"}, flood));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
         t.enter("*");
         ASSERT_TRUE(t.terminal().wait_for_row(Terminal::rows, " 33000 hits found in Czech dictionary", flood));
         t.expect_rows(Terminal::rows - 2, {" a32999: word 32999", ""});
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
};

// The help command shows pages 2 and 3, each waiting for its own key.
const std::vector<Row> help_page_rows = {
    {"HelpPagesMissing", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         t.enter("h");
         ASSERT_NO_FATAL_FAILURE(wait_for_page(t, 2, " Error in opening file $vtrove.tx2"));
         EXPECT_EQ(t.terminal().row_text(1), "");
         t.terminal().type("k");
         ASSERT_NO_FATAL_FAILURE(wait_for_page(t, 2, " Error in opening file $vtrove.tx3"));
         t.terminal().type("k");
     }},
    {"HelpPagesEmpty", with_six_records_and({{"$vtrove.tx2", ""}, {"$vtrove.tx3", ""}}),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         t.enter("h");
         Terminal& term = t.terminal();
         ASSERT_TRUE(term.wait_until(
             [&] {
                 for (int r = 1; r <= Terminal::rows; ++r)
                     if (!term.row_text(r).empty())
                         return false;
                 return term.cursor() == Position{1, 1};
             },
             "an empty page"));
         EXPECT_TRUE(all_cells_are(term, 0, 7));
         // The second page looks the same: one key for each.
         term.type("kk");
     }},
    {"HelpPageOfSeveralMegabytes", with_six_records_and({{"$vtrove.tx2", huge_page()}, {"$vtrove.tx3", "three"}}),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         const long before = t.write_calls();
         t.enter("h");
         ASSERT_NO_FATAL_FAILURE(wait_for_page(t, Terminal::rows, "THE END", flood));
         EXPECT_EQ(t.terminal().row_text(Terminal::rows - 1), "page line 159999");
         // 2.7 MB, streamed in blocks, not a write for each byte.
         EXPECT_LT(t.write_calls() - before, 5000);
         t.terminal().type("k");
         ASSERT_NO_FATAL_FAILURE(wait_for_page(t, 1, "three"));
         t.terminal().type("k");
     }},
    {"KeyPressedWhileAHugeHelpPageIsDrawn",
     with_six_records_and({{"$vtrove.tx2", huge_page()}, {"$vtrove.tx3", "three"}}),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         t.enter("h");
         t.terminal().type("k");   // while page two pours out: it ends page two's wait
         ASSERT_NO_FATAL_FAILURE(wait_for_page(t, 1, "three", flood));
         const std::string& output = t.terminal().output();
         EXPECT_LT(output.find("page line 159999"), output.find("three"))
             << "page two drawn whole before page three";
         t.terminal().type("k");
     }},
    {"HelpPageWithEscapeSequences",
     with_six_records_and({{"$vtrove.tx2", "\x1b[31mred\x1b[0m \x1b[2J\x1b[5;5Hmoved\x1b" "c\r\nnext"},
                           {"$vtrove.tx3", "three"}}),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         t.enter("h");
         ASSERT_NO_FATAL_FAILURE(wait_for_page(t, 2, "next"));
         EXPECT_EQ(t.terminal().row_text(1), "←[31mred←[0m ←[2J←[5;5Hmoved←c");
         EXPECT_EQ(t.terminal().cell(1, 1).text, "←");
         t.terminal().type("k");
         ASSERT_NO_FATAL_FAILURE(wait_for_page(t, 1, "three"));
         t.terminal().type("k");
     }},
};

const std::vector<Row> keyboard_rows = {
    {"PasteOf10000Characters", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         Terminal& term = t.terminal();
         const int bells_before = term.bells();
         // 89 characters stay, wrapped after the prompt's row.
         const std::vector<std::string> shown = wrapped(std::string(prompt_second_row) + "*" + std::string(88, 'x'));
         const std::vector<std::string> all_six = {
             " abra: bush", " mel: sand", " melka: small stone", " melo: stone", " nara: river",
             " oto: wheel", "", " 6 hits found in Czech dictionary"};
         term.send(std::string("*").append(9999, 'x').append("\r"));
         ASSERT_TRUE(term.wait_for_row(prompt_row + 2 + int(all_six.size()) - 1, all_six.back()));
         t.expect_rows(prompt_row, joined(shown, all_six));
         EXPECT_EQ(term.bells() - bells_before, 1) << "one bell for the refused keys";
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
         // F3 brings back the 89 characters kept, and nothing of the rest.
         term.press(Key::f3);
         term.press(Key::enter);
         ASSERT_TRUE(term.wait_for_row(prompt_row + 2 + int(all_six.size()) - 1, all_six.back()));
         t.expect_rows(prompt_row, joined(shown, all_six));
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
    {"InvalidUtf8TakenAsPcBytes", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         // A lone continuation byte and a lead byte without its continuation.
         ASSERT_NO_FATAL_FAILURE(t.look_up("me\x80l\xc3(", {"", " No hit(s) found for meÇl├( in 4 records"}));
         t.expect_typed_at_prompt("meÇl├(");
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
    {"UnknownKeySequencesAddNothingButEndAKeyWait", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         t.terminal().send("\x1b[99~\x1b[1;9Z\x1bOZ\x1b[200~\x1b[24;5~");
         ASSERT_NO_FATAL_FAILURE(t.look_up("mel", mel_found));
         t.expect_typed_at_prompt("mel");
         // An unnamed key at the key wait ends it, and its second code
         // types nothing at the next prompt.
         t.terminal().send("\x1b[99~");
         ASSERT_TRUE(t.wait_for_fresh_prompt());
     }},
    {"EscAndAStringsStartIsAltAndThatKey", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         Terminal& term = t.terminal();
         // Alt+Shift+P is Esc and P at once, which also starts a reply's
         // string: the keys after it are typed all the same.
         term.type("m");
         term.send("\x1bPe\x1b]l");
         ASSERT_NO_FATAL_FAILURE(t.look_up("", mel_found));
         t.expect_typed_at_prompt("mel");
         ASSERT_NO_FATAL_FAILURE(t.next_prompt("\x1bP"));
     }},
    {"LoneEscape", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         Terminal& term = t.terminal();
         term.type("abc");
         ASSERT_TRUE(term.wait_for_row(prompt_row, std::string(prompt_second_row) + "abc"));
         term.send("\x1b");   // clears the line
         ASSERT_TRUE(t.wait_for_fresh_prompt());
         ASSERT_NO_FATAL_FAILURE(t.look_up("mel", mel_found));
         t.expect_typed_at_prompt("mel");
         ASSERT_NO_FATAL_FAILURE(t.next_prompt("\x1b"));
     }},
    {"AltAndALetterIsOneKey", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         Terminal& term = t.terminal();
         // A terminal sends Alt-X as Esc and x at once: the line keeps "mel".
         term.type("mel");
         ASSERT_TRUE(term.wait_for_row(prompt_row, std::string(prompt_second_row) + "mel"));
         term.send("\x1bx");
         ASSERT_NO_FATAL_FAILURE(t.look_up("", mel_found));
         t.expect_typed_at_prompt("mel");
         ASSERT_NO_FATAL_FAILURE(t.next_prompt("\x1bq"));
     }},
    {"CharacterWithoutAByteRingsInALineAndEndsAKeyWait", with_dictionary(std::string(six_records)),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         Terminal& term = t.terminal();
         const int bells_before = term.bells();
         term.type("me€l");
         ASSERT_NO_FATAL_FAILURE(t.look_up("", mel_found));
         t.expect_typed_at_prompt("mel");
         EXPECT_EQ(term.bells() - bells_before, 1);
         ASSERT_NO_FATAL_FAILURE(t.next_prompt("€"));
         EXPECT_EQ(term.bells() - bells_before, 1) << "no bell at the key wait";
     }},
    {"KeysTypedAheadDuringALookUp",
     with_dictionary(std::string(six_records) + generated_records(20000, 'z')),
     [](BadInput& t) {
         ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
         // All sent while the look-up writes its 20,006 hit lines: the key
         // wait takes the k, the next prompt the line.
         t.enter("*");
         t.terminal().type("k");
         ASSERT_NO_FATAL_FAILURE(t.look_up("mel", mel_found, flood));
         t.expect_typed_at_prompt("mel");
         ASSERT_NO_FATAL_FAILURE(t.next_prompt());
     }},
};

// Standard input a file that ends at each kind of read; the output on the
// terminal.
const std::vector<Row> end_of_input_rows = {
    {"EndOfInputAtTheIntroduction", with_dictionary(std::string(six_records)),
     [](BadInput& t) { t.start_with_keys(""); }, End::input_ended},
    {"EndOfInputAtTheInstructionsQuestion", with_dictionary(std::string(six_records)),
     [](BadInput& t) { t.start_with_keys(" "); }, End::input_ended},
    {"EndOfInputAtThePrompt", with_dictionary(std::string(six_records)),
     [](BadInput& t) { t.start_with_keys(" n"); }, End::input_ended},
    {"EndOfInputInAHalfTypedLine", with_dictionary(std::string(six_records)),
     [](BadInput& t) { t.start_with_keys(" nme"); }, End::input_ended},
    {"EndOfInputAtAKeyWait", with_dictionary(std::string(six_records)),
     [](BadInput& t) { t.start_with_keys(" nmel\n"); }, End::input_ended},
    {"EndOfInputInTheStartUpPages", with_six_records_and({{"$vtrove.tx2", "two"}, {"$vtrove.tx5", "five"}}),
     [](BadInput& t) { t.start_with_keys(" y"); }, End::input_ended},
    {"EndOfInputInTheHelpPages", with_six_records_and({{"$vtrove.tx2", "two"}, {"$vtrove.tx3", "three"}}),
     [](BadInput& t) { t.start_with_keys(" nh\n"); }, End::input_ended},
};

const std::string page_two = "page two: press a key";

void at_the_prompt(BadInput& t, int sig)
{
    ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
    t.terminal().type("me");
    ASSERT_TRUE(t.terminal().wait_for_row(prompt_row, std::string(prompt_second_row) + "me"));
    t.send_signal(sig);
}

// The hit lines of 85,000 records are pouring out. Once Enter is sent
// nothing reads the terminal until the signal has gone: the program writes
// until the terminal's buffer is full and waits there, far from its last
// line.
void fill_the_terminal(BadInput& t)
{
    ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
    Terminal& term = t.terminal();
    term.type("*");
    ASSERT_TRUE(term.wait_for_row(prompt_row, std::string(prompt_second_row) + "*"));
    term.press(Key::enter);
    ASSERT_TRUE(t.wait_for_full_terminal());
}

void during_a_long_output(BadInput& t, int sig)
{
    ASSERT_NO_FATAL_FAILURE(fill_the_terminal(t));
    ASSERT_NO_FATAL_FAILURE(t.send_signal(sig));
    ASSERT_TRUE(t.terminal().wait_exit(flood).ended);
    EXPECT_EQ(t.terminal().output().find(" a84999: word 84999"), std::string::npos)
        << "the look-up ended before the signal";
}

// The same on a terminal that never reads again (a paused window, a
// stalled connection): the program must end by the signal all the same,
// dropping the output the terminal has not taken.
void on_a_terminal_that_stopped_reading(BadInput& t, int sig)
{
    ASSERT_NO_FATAL_FAILURE(fill_the_terminal(t));
    ASSERT_NO_FATAL_FAILURE(t.send_signal(sig));
    ExitStatus status = t.terminal().wait_exit_unread();
    ASSERT_TRUE(status.ended) << "still running " << default_deadline().count()
                              << " ms after the signal, with the terminal not read";
    EXPECT_EQ(t.terminal().output().find(" a84999: word 84999"), std::string::npos)
        << "the look-up ended before the signal";
}

void in_a_help_page(BadInput& t, int sig)
{
    ASSERT_NO_FATAL_FAILURE(t.reach_prompt());
    t.enter("h");
    ASSERT_NO_FATAL_FAILURE(wait_for_page(t, 1, page_two));
    t.send_signal(sig);
}

std::vector<Row> signal_rows()
{
    struct Signal {
        const char* name;
        int number;
    };
    struct Stage {
        const char* name;
        void (*play)(BadInput&, int);
    };
    const Signal signals[] = {{"CtrlC", SIGINT}, {"Sigterm", SIGTERM}, {"Sighup", SIGHUP}};
    const Stage stages[] = {{"AtThePrompt", at_the_prompt},
                            {"DuringALongLookUp", during_a_long_output},
                            {"OnATerminalThatStoppedReading", on_a_terminal_that_stopped_reading},
                            {"InAHelpPage", in_a_help_page}};
    // Every other signal that ends a process by default and can be caught.
    const Signal other_signals[] = {
        {"Sigquit", SIGQUIT}, {"Sigpipe", SIGPIPE},     {"Sigabrt", SIGABRT}, {"Sigusr1", SIGUSR1},
        {"Sigusr2", SIGUSR2}, {"Sigalrm", SIGALRM},     {"Sigxcpu", SIGXCPU}, {"Sigxfsz", SIGXFSZ},
        {"Sigtrap", SIGTRAP}, {"Sigsys", SIGSYS},       {"Sigprof", SIGPROF}, {"Sigvtalrm", SIGVTALRM},
        {"Sigsegv", SIGSEGV}, {"Sigbus", SIGBUS},       {"Sigfpe", SIGFPE},   {"Sigill", SIGILL},
        {"Sigrtmin", SIGRTMIN}, {"Sigrtmax", SIGRTMAX},
    };
    auto files = [](const test::TempDir& dir) {
        dir.write("$vtrove.dic", generated_records(85000));
        dir.write("$vtrove.tx2", page_two);
    };
    std::vector<Row> rows;
    for (const Signal& s : signals)
        for (const Stage& stage : stages)
            rows.push_back({std::string(s.name) + stage.name, files,
                            [play = stage.play, sig = s.number](BadInput& t) { play(t, sig); },
                            End::by_signal, s.number});
    for (const Signal& s : other_signals) {
        rows.push_back({std::string(s.name) + "AtThePrompt", files,
                        [sig = s.number](BadInput& t) { at_the_prompt(t, sig); }, End::by_signal,
                        s.number});
        rows.push_back({std::string(s.name) + "OnATerminalThatStoppedReading", files,
                        [sig = s.number](BadInput& t) { on_a_terminal_that_stopped_reading(t, sig); },
                        End::by_signal, s.number});
    }
    // A transcript in a file: what the program gathered before the signal is
    // there once, in order, and nothing else; the same bytes as a whole run
    // writes, up to where the signal came.
    rows.push_back({"SigtermWhileWritingATranscriptToAFile", with_dictionary(generated_records(200000)),
                    [](BadInput& t) {
                        Terminal& term = t.terminal();
                        const std::string folder = t.folder().path();
                        term.start("/bin/sh", folder, {"-c", "exec \"$0\" >cut", program_path()});
                        term.press(Key::enter);
                        term.type("n*");
                        term.press(Key::enter);
                        ASSERT_TRUE(BadInput::wait_for_written(term.pid(), 1 << 20));
                        ASSERT_EQ(::kill(term.pid(), SIGTERM), 0);
                        ASSERT_TRUE(term.wait_exit(flood).ended);
                        const std::string whole_run = "cd '" + folder + "' && printf ' n*\\n' | '" +
                                                      program_path() + "' >whole";
                        ASSERT_EQ(std::system(whole_run.c_str()), 0);
                        const std::string cut = read_file(folder + "/cut");
                        const std::string whole = read_file(folder + "/whole");
                        EXPECT_GE(cut.size(), std::size_t{1} << 20);
                        EXPECT_EQ(cut, whole.substr(0, cut.size())) << "not the start of the whole transcript";
                    },
                    End::by_signal, SIGTERM});
    // Ignored when the program started (nohup, a shell's trap): it stays
    // ignored, and the run goes on.
    rows.push_back({"SignalsIgnoredAtTheStartStayIgnored", with_dictionary(std::string(six_records)),
                    [](BadInput& t) {
                        t.terminal().start("/bin/sh", t.folder().path(),
                                           {"-c", "trap '' HUP TERM USR1 XFSZ; exec \"$0\"", program_path()});
                        Terminal& term = t.terminal();
                        ASSERT_TRUE(term.wait_for_text("<Press ENTER to Continue>"));
                        term.press(Key::enter);
                        ASSERT_TRUE(term.wait_for_text(question));
                        term.type("n");
                        ASSERT_TRUE(t.wait_for_fresh_prompt());
                        for (int sig : {SIGHUP, SIGTERM, SIGUSR1, SIGXFSZ})
                            ASSERT_EQ(::kill(t.terminal().pid(), sig), 0);
                        ASSERT_NO_FATAL_FAILURE(t.look_up("mel", mel_found));
                        ASSERT_NO_FATAL_FAILURE(t.next_prompt());
                    }});
    return rows;
}

std::vector<Row> all_rows()
{
    std::vector<Row> rows;
    for (const auto* table : {&dictionary_rows, &help_page_rows, &keyboard_rows, &end_of_input_rows})
        rows.insert(rows.end(), table->begin(), table->end());
    std::vector<Row> signals = signal_rows();
    rows.insert(rows.end(), signals.begin(), signals.end());
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, BadInput, testing::ValuesIn(all_rows()),
                         [](const testing::TestParamInfo<Row>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace vt::e2e
