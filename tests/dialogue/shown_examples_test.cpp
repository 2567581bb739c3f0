// Every look-up that the help pages, the README and the manual page show is
// one that the shipped dictionary answers as the text says. One table holds
// them: the file that shows each one, the words it stands in there (so that
// the table cannot drift from the text), what is typed and what the text
// promises. A new page of examples is a few more rows.
#include "platform/charset.h"
#include "platform/file.h"
#include "dialogue/main_loop.h"
#include "dictionary/record.h"
#include "dictionary/search.h"
#include "tests/support/hit_list.h"
#include "tests/support/read_file.h"
#include "tests/support/scripted_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

namespace vt {
namespace {

enum class Shows {
    exactly,     // these entries and no others
    among,       // these entries, and maybe more ("...")
    nothing,     // no entry: the no-hit line, quoting the lowered word
    everything,  // every entry of the dictionary
    session,     // the text shows the screen, prompt to summary, as it is
};

struct Example {
    const char* file;    // from the source root
    const char* text;    // as the file writes it, a help page read as UTF-8
    const char* typed;   // in UTF-8, as a terminal sends it
    Shows shows;
    // An entry is its display form without the newline, or only its Czech
    // part where the text names no more.
    std::vector<std::string> entries = {};
};

const std::vector<Example> examples = {
    {"data/$vtrove.tx2", "pes            finds   pes: dog", "pes", Shows::exactly, {"pes: dog"}},
    {"data/$vtrove.tx2", "\\dog           finds   every entry with \"dog\"", "\\dog", Shows::among,
     {"pes: dog"}},
    {"data/$vtrove.tx2", "\\cat\n finds kocka: cat, and also catch and cathedral", "\\cat", Shows::among,
     {"kocka: cat", "chytat: to catch (impf.)", "katedrala: cathedral"}},
    {"data/$vtrove.tx2", "p?s    finds pas, pes, pis", "p?s", Shows::exactly, {"pas", "pes", "pis"}},
    {"data/$vtrove.tx2", "dobr*  finds dobry den ...", "dobr*", Shows::among, {"dobry den"}},
    {"data/$vtrove.tx2", "so PES finds pes", "PES", Shows::exactly, {"pes"}},
    {"data/$vtrove.tx2", "káva and kava both find kava", "káva", Shows::exactly, {"kava"}},
    {"data/$vtrove.tx2", "káva and kava both find kava", "kava", Shows::exactly, {"kava"}},
    {"data/$vtrove.tx2", "reka typed with the hacek on its r finds reka (river)", "řeka", Shows::exactly,
     {"reka: river"}},

    {"data/$vtrove.tx3", "No hit(s) found for pesx in N records", "pesx", Shows::nothing},

    {"data/$vtrove.tx4", "dobry den      a whole phrase", "dobry den", Shows::exactly, {"dobry den"}},
    {"data/$vtrove.tx4", "led*           led, leden, lednice ...", "led*", Shows::among,
     {"led", "leden", "lednice"}},
    {"data/$vtrove.tx4", "led:*          exactly the entries whose Czech part is led", "led:*",
     Shows::exactly, {"led"}},
    {"data/$vtrove.tx4", "dum: h*        dum, where the English begins with h", "dum: h*",
     Shows::exactly, {"dum"}},
    {"data/$vtrove.tx4", "?ara           cara, and any other four-letter word ending in ara", "?ara",
     Shows::among, {"cara"}},
    {"data/$vtrove.tx4", "\\the house     an English phrase: every entry holding \"the house\"",
     "\\the house", Shows::among, {"u: at; by; near; at the house of"}},
    {"data/$vtrove.tx4", "\\              a backslash alone lists the whole dictionary", "\\",
     Shows::everything},
    {"data/$vtrove.tx4", "*              and so does a star alone", "*", Shows::everything},
    {"data/$vtrove.tx4", "\\s* looks for an s and\n a star", "\\s*", Shows::nothing},
    {"data/$vtrove.tx4", "so \"pes \" with a blank finds nothing", "pes ", Shows::nothing},

    {"data/$vtrove.tx6", "so PES, Pes and pes all look for pes", "Pes", Shows::exactly, {"pes"}},
    {"data/$vtrove.tx6", "PESX gives \"No hit(s) found for pesx in ... records\"", "PESX",
     Shows::nothing},
    {"data/$vtrove.tx6", "So káva and kava both find kava", "káva", Shows::exactly, {"kava"}},
    {"data/$vtrove.tx6", "the word for river, typed with the\n hacek on its r, finds reka as plain reka does",
     "řeka", Shows::exactly, {"reka: river"}},
    {"data/$vtrove.tx6", "finds reka as plain reka does", "reka", Shows::exactly, {"reka: river"}},
    {"data/$vtrove.tx6", "\\café and \\cafe both find it", "\\café", Shows::among,
     {"kavarna: cafe; coffee house"}},
    {"data/$vtrove.tx6", "\\café and \\cafe both find it", "\\cafe", Shows::among,
     {"kavarna: cafe; coffee house"}},

    // The source list's lines are the shipped dictionary's own.
    {"data/$vtrove.tx7", "dum<TAB>house; building", "dum", Shows::exactly, {"dum: house; building"}},
    {"data/$vtrove.tx7", "reka<TAB>river", "reka", Shows::exactly, {"reka: river"}},

    {"README.md", "or X (exit): led*", "led*", Shows::session},
    {"README.md", "(`praha`, `led*`, `?ara`)", "praha", Shows::exactly, {"praha: Prague"}},
    {"README.md", "(`praha`, `led*`, `?ara`)", "?ara", Shows::among, {"cara"}},
    {"README.md", "(`\\house`, `\\the house`)", "\\house", Shows::among, {"dum: house; building"}},
    {"README.md", "(`\\house`, `\\the house`)", "\\the house", Shows::among,
     {"u: at; by; near; at the house of"}},
    {"README.md", "so `řeka`\n  finds `reka`", "řeka", Shows::exactly, {"reka"}},

    {"docs/man/verbatrove.1", "(exit): p?s", "p?s", Shows::session},
    {"docs/man/verbatrove.1", "(exit): \\dog", "\\dog", Shows::session},
    {"docs/man/verbatrove.1", "No hit(s) found for pesx in", "pesx", Shows::nothing},
    {"docs/man/verbatrove.1", "led:*\nfinds exactly the entries whose Czech part is\n.BR led", "led:*",
     Shows::exactly, {"led"}},
    {"docs/man/verbatrove.1", "k\\('ava\nand\n.B kava\nboth find\n.BR kava", "káva", Shows::exactly,
     {"kava"}},
};

// How far a Czech search reads: up to the first entry that begins with
// first_unread, or, when that is empty, the whole dictionary.
struct ReadingExample {
    const char* file;
    const char* text;
    const char* typed;
    const char* first_unread;
};

const std::vector<ReadingExample> reading_examples = {
    {"data/$vtrove.tx4", "pes never reads\n the entries from r on", "pes", "r"},
    {"data/$vtrove.tx4", "so ?ara reads the whole dictionary", "?ara", ""},
};

void PrintTo(const Example& e, std::ostream* out) { *out << e.file << ": " << e.typed; }
void PrintTo(const ReadingExample& e, std::ostream* out) { *out << e.file << ": " << e.typed; }

std::string source_file(const std::string& name)
{
    std::string text = test::read_file(std::string(VT_SOURCE_DIR) + "/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

// Text in the PC character set as UTF-8, line ends kept.
std::string pc_to_utf8(const std::string& text)
{
    std::string utf8;
    for (char c : text) {
        if (c == '\n') {
            utf8 += c;
            continue;
        }
        char encoded[4];
        utf8.append(encoded, utf8_encode(cp437_glyphs[static_cast<unsigned char>(c)], encoded));
    }
    return utf8;
}

// A manual page's text as its reader sees it where the examples stand:
// roff's \e is a backslash.
std::string roff_text(const std::string& roff)
{
    std::string text;
    for (std::size_t i = 0; i < roff.size(); ++i) {
        if (roff.compare(i, 2, "\\e") == 0) {
            text += '\\';
            ++i;
        } else {
            text += roff[i];
        }
    }
    return text;
}

// The help pages are written in the PC character set, the manual pages in
// roff, the rest in UTF-8.
std::string shown_text(const std::string& file)
{
    std::string bytes = source_file(file);
    if (file.starts_with("data/"))
        return pc_to_utf8(bytes);
    return file.ends_with(".1") ? roff_text(bytes) : bytes;
}

// The keys that a terminal gives the program for typed UTF-8 text: each
// character as the keyboard makes it, accented letters folded.
std::vector<int> keys_for(const std::string& typed)
{
    std::vector<int> keys;
    for (std::size_t i = 0; i < typed.size();) {
        auto lead = static_cast<unsigned char>(typed[i]);
        std::size_t length = utf8_length(lead);
        EXPECT_GT(length, 0u) << typed;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = c << 6 | (static_cast<unsigned char>(typed[i + k]) & 0x3F);
        i += std::max<std::size_t>(length, 1);
        keys.push_back(keyboard_char(c));
    }
    return keys;
}

class DataFolder {
public:
    DataFolder() : fd_(::open(VT_SOURCE_DIR "/data", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~DataFolder() { ::close(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

struct Answer {
    std::string word;                  // as the look-up got it
    std::vector<std::string> entries;  // display forms, without the newline
    std::string summary;               // without its leading line end
    std::string transcript;            // from the prompt to the summary line
};

// Where the first ending after from ends, or npos.
std::size_t end_of(const std::string& text, const std::string& ending, std::size_t from)
{
    std::size_t at = text.find(ending, from);
    return at == std::string::npos ? at : at + ending.size();
}

// One session in the shipped data: the example typed at the prompt, a key
// after the answer, then x. Everything is read back from what was written.
Answer ask(const std::string& typed)
{
    test::ScriptedConsole con;
    con.type(" n");  // the introduction's key, no instructions
    for (int key : keys_for(typed))
        con.press(key);
    con.type("\nkx\n");
    DataFolder data;
    Files files(data.fd());
    run_main(con, files);

    Answer a;
    std::string out = pc_to_utf8(con.output());
    std::size_t prompt = out.find(" Enter a Czech word");
    std::size_t echo = out.find("(exit): ", prompt) + 8;
    std::size_t line = out.find('\n', echo) + 1;
    a.word = out.substr(echo, line - 1 - echo);
    std::transform(a.word.begin(), a.word.end(), a.word.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    while (line < out.size() && out[line] == ' ') {
        std::size_t end = out.find('\n', line);
        a.entries.push_back(out.substr(line + 1, end - line - 1));
        line = end + 1;
    }
    std::size_t summary_end = std::min(end_of(out, " hits found in Czech dictionary", line),
                                       end_of(out, " records", line));
    a.summary = out.substr(line + 1, summary_end - line - 1);
    a.transcript = out.substr(prompt, summary_end - prompt);
    return a;
}

bool names(const std::string& promised, const std::string& entry)
{
    return entry == promised || entry.starts_with(promised + ": ");
}

bool answer_holds(const std::vector<std::string>& entries, const std::string& promised)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return names(promised, entry); });
}

int shipped_records()
{
    std::string dictionary = source_file("data/" + std::string(dictionary_name));
    dictionary.resize(std::min(dictionary.size(), dictionary.find('\x1A')));  // the records end there
    int lines = 0;
    for (std::size_t i = 0; i < dictionary.size(); ++i)
        lines += dictionary[i] == '\n' && i > 0 && dictionary[i - 1] != '\n';
    return lines;
}

std::string joined(const std::vector<std::string>& entries)
{
    std::string all;
    for (const std::string& entry : entries)
        all += entry + "\n";
    return all;
}

class ShownExample : public testing::TestWithParam<Example> {};

TEST_P(ShownExample, StandsInItsFileAndTheShippedDictionaryAnswersAsItSays)
{
    const Example& e = GetParam();
    EXPECT_NE(shown_text(e.file).find(e.text), std::string::npos) << e.file << " no longer shows:\n" << e.text;

    Answer a = ask(e.typed);
    SCOPED_TRACE(joined(a.entries) + a.summary);
    int count = static_cast<int>(a.entries.size());
    std::string summary = count > 0 ? " " + std::to_string(count) + " hits found in Czech dictionary"
                                    : " No hit(s) found for " + a.word + " in ";
    EXPECT_TRUE(a.summary.starts_with(summary)) << a.summary;

    switch (e.shows) {
    case Shows::exactly:
        ASSERT_EQ(a.entries.size(), e.entries.size());
        for (std::size_t i = 0; i < e.entries.size(); ++i)
            EXPECT_TRUE(names(e.entries[i], a.entries[i])) << e.entries[i];
        break;
    case Shows::among:
        for (const std::string& promised : e.entries)
            EXPECT_TRUE(answer_holds(a.entries, promised)) << promised;
        break;
    case Shows::nothing:
        EXPECT_EQ(count, 0);
        break;
    case Shows::everything:
        EXPECT_EQ(count, shipped_records());
        break;
    case Shows::session:
        EXPECT_GT(count, 0);
        EXPECT_NE(shown_text(e.file).find(a.transcript), std::string::npos)
            << e.file << " should show the session as it is:\n" << a.transcript;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedData, ShownExample, testing::ValuesIn(examples));

// The README's first screen, from the introduction to the prompt: each of
// its lines but "..." is a line the program shows, in the order shown.
TEST(ShownFirstScreen, IsTheProgramsOwn)
{
    test::ScriptedConsole con;
    con.type(" nx\n");
    DataFolder data;
    Files files(data.fd());
    run_main(con, files);
    const std::string out = pc_to_utf8(con.output());

    const std::string readme = source_file("README.md");
    const std::size_t start = readme.find("```\n Welcome");
    ASSERT_NE(start, std::string::npos) << "the README no longer starts with the introduction";
    std::istringstream shown(readme.substr(start + 4, readme.find("```", start + 4) - start - 4));
    std::size_t at = 0;
    std::string line;
    while (std::getline(shown, line) && line.find(" Enter a Czech word") == std::string::npos) {
        if (line.empty() || line == " ...")
            continue;
        // The answer to the question is the README's, typed after it.
        if (line.ends_with("(y/n): n"))
            line.pop_back();
        const std::size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "the program does not show, here:\n" << line;
        at = found + line.size();
    }
    EXPECT_NE(out.find(" Enter a Czech word", at), std::string::npos);
}

// The index of the first shipped record that begins with prefix, or the
// number of records when none does.
int records_before(const std::string& prefix)
{
    DataFolder data;
    Files files(data.fd());
    File* file = open_dictionary(files, dictionary_name);
    Record record;
    int index = 0;
    while (next_record(*file, record) && (prefix.empty() || !std::string(record).starts_with(prefix)))
        ++index;
    files.fclose(file);
    return index;
}

class ShownReading : public testing::TestWithParam<ReadingExample> {};

TEST_P(ShownReading, StandsInItsFileAndTheSearchReadsAsFarAsItSays)
{
    const ReadingExample& e = GetParam();
    EXPECT_NE(shown_text(e.file).find(e.text), std::string::npos) << e.file << " no longer shows:\n" << e.text;

    DataFolder data;
    Files files(data.fd());
    Record record;
    test::HitsDropped hits;
    SearchOutcome outcome = search_dictionary(files, dictionary_name, record, e.typed,
                                              static_cast<int16_t>(std::string(e.typed).size()), hits);
    ASSERT_EQ(outcome.open_error, 0);
    EXPECT_EQ(outcome.counts.totrecs, records_before(e.first_unread));
    if (*e.first_unread != '\0') {
        EXPECT_LT(outcome.counts.totrecs, shipped_records());
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedData, ShownReading, testing::ValuesIn(reading_examples));

}  // namespace
}  // namespace vt
