// verbatrove-lookup against the interactive program: for a set of words, a
// scripted session of verbatrove (stdin and stdout piped, so its output is a
// plain transcript) must show exactly the hit lines and summary lines that
// verbatrove-lookup gives, on the shipped dictionary and on a generated one.
#include "platform/charset.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vt::test {
namespace {

struct Answer {
    std::vector<std::string> hits;   // without the interactive program's leading blank
    std::string summary;
};

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The session: a key for the introduction, "n" to the instructions, then
// each word with its Enter and a key for the wait after the summary, then x.
std::vector<Answer> interactive_answers(const std::string& folder, const std::vector<std::string>& words)
{
    std::string keys = "\nn";
    for (const std::string& w : words)
        keys += w + "\n ";
    keys += "x\n";
    // Its transcript is UTF-8 in a UTF-8 locale, as verbatrove-lookup's output always is.
    ProgramRun run = run_program("/usr/bin/env", {"LC_ALL=C.UTF-8", VT_VERBATROVE}, folder, keys);
    EXPECT_EQ(run.status, 0) << run.err;

    const std::string prompt = " H (help), [F3] (recall last word), or X (exit): ";
    std::vector<Answer> answers;
    std::vector<std::string> lines = lines_of(run.out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prompt, 0) != 0 || lines[i] == prompt + "x")
            continue;
        Answer a;
        std::size_t j = i + 1;
        for (; j < lines.size() && !lines[j].empty(); ++j) {
            EXPECT_EQ(lines[j][0], ' ') << lines[j];
            a.hits.push_back(lines[j].substr(1));
        }
        // The summary, then the key echoed at the wait and the next screen's clear.
        if (j + 1 < lines.size()) {
            std::string summary = lines[j + 1];
            a.summary = summary.substr(1, summary.find(" \f") - 1);
        }
        answers.push_back(a);
        i = j;
    }
    return answers;
}

// All the words in one batch run with -v: the groups split at their "== "
// lines, the summaries from stderr.
std::vector<Answer> lookup_answers(const std::string& folder, const std::vector<std::string>& words)
{
    std::string input;
    for (const std::string& w : words)
        input += w + "\n";
    ProgramRun run = run_program(VT_LOOKUP, {"-v", "-d", "$vtrove.dic"}, folder, input);
    EXPECT_LE(run.status, 1) << run.err;
    std::vector<Answer> answers;
    for (const std::string& line : lines_of(run.out)) {
        if (line.rfind("== ", 0) == 0)
            answers.emplace_back();
        else if (!answers.empty())
            answers.back().hits.push_back(line);
    }
    // A miss's suggestions are verbatrove-lookup's own; the summaries are the rest.
    std::vector<std::string> summaries;
    for (const std::string& line : lines_of(run.err))
        if (line.rfind("verbatrove-lookup: no \"", 0) != 0)
            summaries.push_back(line);
    EXPECT_EQ(summaries.size(), answers.size()) << run.err;
    for (std::size_t i = 0; i < answers.size() && i < summaries.size(); ++i)
        answers[i].summary = summaries[i];
    return answers;
}

void expect_same_answers(const std::string& folder, const std::vector<std::string>& words)
{
    std::vector<Answer> interactive = interactive_answers(folder, words);
    std::vector<Answer> lookup = lookup_answers(folder, words);
    ASSERT_EQ(interactive.size(), words.size());
    ASSERT_EQ(lookup.size(), words.size());
    long hits = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(lookup[i].hits, interactive[i].hits) << words[i];
        EXPECT_EQ(lookup[i].summary, interactive[i].summary) << words[i];
        hits += static_cast<long>(interactive[i].hits.size());
    }
    // A comparison of empty answers would prove little.
    EXPECT_GT(hits, static_cast<long>(words.size()));
}

TEST(LookupDifferential, ShippedDictionary)
{
    expect_same_answers(VT_SOURCE_DIR "/data",
                        {"kočka", "\\house", "p?s", "pes", "Dům", "d*", "?a*", "mel*", "\\the", "\\",
                         "*", "zzz", "xyz", "a", "\\CAT", "s?*", "ž*", "řeka", "\\to be", "m?? *",
                         "ch*", "ú*", "\\ ", "?", "kava: *"});
}

// Records drawn from a few letters so that patterns find many, with bytes
// of the PC set from 0x80 up, abbreviation codes and a few controls (not the
// CR, BS, TAB and BEL that a terminal transcript passes on as they are),
// in the order of their first byte taken as signed.
std::string generated_dictionary(std::mt19937& random, std::vector<std::string>& czech_parts)
{
    const std::string letters = "abcekmoprsz\x82\x87\xa0\xa1\xe1";
    const std::string english = "abcdefghij klmnop;#=\x01\x1b\x0c\x7f\x9b\xe0\xfe";
    auto pick = [&](const std::string& from, int low, int high) {
        std::string text;
        int n = std::uniform_int_distribution<int>(low, high)(random);
        for (int i = 0; i < n; ++i)
            text += from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
        return text;
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 400; ++i) {
        std::string czech = pick(letters, 1, 5);
        czech_parts.push_back(czech);
        lines.push_back("<" + czech + ">" + pick(english, 0, 30) + "\n");
    }
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return static_cast<signed char>(a[1]) < static_cast<signed char>(b[1]);
    });
    std::string file;
    for (const std::string& l : lines)
        file += l;
    return file;
}

// A Czech part of the PC set as the UTF-8 a user would type for it.
std::string typed(const std::string& pc)
{
    std::string text;
    char bytes[4];
    for (char c : pc)
        text.append(bytes, utf8_encode(cp437_glyphs[static_cast<unsigned char>(c)], bytes));
    return text;
}

TEST(LookupDifferential, GeneratedDictionary)
{
    std::mt19937 random(20261220);
    std::vector<std::string> czech_parts;
    TempDir dir;
    dir.write("$vtrove.dic", generated_dictionary(random, czech_parts));

    std::vector<std::string> words = {"*", "\\", "?*", "\\ab", "\\;", "\\ the", "Ab*", "ká*", "\\e ", "\\α"};
    for (int i = 0; i < 30; ++i) {
        std::string czech = typed(czech_parts[static_cast<std::size_t>(i) * 13]);
        auto first = static_cast<std::size_t>(utf8_length(static_cast<unsigned char>(czech[0])));
        words.push_back(czech);
        words.push_back(czech.substr(0, first) + "*");
        words.push_back(std::string("?").append(czech, first));
    }
    expect_same_answers(dir.path(), words);
}

}  // namespace
}  // namespace vt::test
