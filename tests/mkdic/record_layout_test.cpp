/*
 * Checks how lay_out turns one entry into records that fit the hit width, and how break_at_words
 * and cut_at_word choose their place. The tests lay an entry out, measure the records with width,
 * and put the English parts together again with joined or rejoined to show that no word was lost.
 * LayoutCounts tells how the fit was reached: by splitting between senses, breaking a sense or
 * cutting.
 */
#include "mkdic/record_layout.h"

#include "mkdic/line_encoder.h"

#include <gtest/gtest.h>

#include <random>

namespace vt::mkdic {
namespace {

// Counts the two bytes of ": " between the parts and one more at the end that takes no column;
// width takes that one off again, so "a" with 75 bytes of English gives 79 here and 78 there.
std::size_t display_size(const Line& line)
{
    return line.czech.size() + 2 + line.english.size() + 1;
}

std::string joined(const std::vector<Line>& lines)
{
    std::string all;
    for (const Line& line : lines)
        all += (all.empty() ? "" : "; ") + line.english;
    return all;
}

// A display form takes at most 78 columns, so its hit line fits the screen.
std::size_t width(const Line& line)
{
    return display_size(line) - 1;
}

TEST(Layout, FillsOneRecordToExactly78Columns)
{
    // "a: " + 75 bytes
    Entry entry{"a", {std::string(40, 'x'), std::string(33, 'y')}};
    LayoutCounts counts;
    auto lines = lay_out(entry, counts);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(width(lines[0]), hit_width);

    // One byte more makes 3 + 40 + 2 + 34 = 79 columns, so the second sense moves whole to a
    // record of its own and no sense is broken.
    entry.senses[1] += 'y';
    lines = lay_out(entry, counts);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].english, std::string(40, 'x'));
    EXPECT_EQ(lines[1].english, std::string(34, 'y'));
    EXPECT_EQ(counts.split_entries, 1);
    EXPECT_EQ(counts.broken_senses, 0);
}

TEST(Layout, SplitsAtSenseBoundariesKeepingEverySense)
{
    Entry entry{"byt", {}, "být"};
    for (int i = 0; i < 30; ++i)
        entry.senses.push_back("sense number " + std::to_string(i));
    LayoutCounts counts;
    auto lines = lay_out(entry, counts);
    EXPECT_GT(lines.size(), 4u);
    std::string all;
    for (const std::string& sense : entry.senses)
        all += (all.empty() ? "" : "; ") + sense;
    EXPECT_EQ(joined(lines), all);
    for (const Line& line : lines) {
        EXPECT_EQ(line.czech, "byt");
        EXPECT_EQ(line.headword, "být");
        EXPECT_LE(width(line), hit_width);
        EXPECT_NE(line.english.back(), ' ');
    }
    EXPECT_EQ(counts.split_entries, 1);
}

// The pieces of a broken sense, "..." taken off where they join, give the
// sense back word for word: a break at a blank drops the blank, a break
// before a "; " keeps it.
std::string rejoined(const std::vector<Line>& lines)
{
    std::string all;
    // True when the piece before ended in "...", so that the next one carries on the same sense;
    // this works only while no sense in the tests ends in "..." itself.
    bool joins = false;
    for (const Line& line : lines) {
        std::string piece = line.english;
        if (joins) {
            EXPECT_TRUE(piece.starts_with("...")) << piece;
            piece.erase(0, 3);
        }
        if (!all.empty())
            all += joins ? (piece.starts_with(";") ? "" : " ") : "; ";
        joins = piece.ends_with("...");
        if (joins)
            piece.erase(piece.size() - 3);
        all += piece;
    }
    return all;
}

TEST(Layout, BreaksASenseTooLongForAnyRecordIntoContinuations)
{
    std::string words;
    while (words.size() < 200)
        words += "word" + std::to_string(words.size()) + " ";
    words.pop_back();
    Entry entry{"slovo", {"short", words, "after"}};
    LayoutCounts counts;
    auto lines = lay_out(entry, counts);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].english, "short");
    EXPECT_TRUE(lines[1].english.ends_with("..."));
    EXPECT_FALSE(lines[1].english.starts_with("..."));
    // A word here has at most 7 characters, 8 with its blank, so a first piece of 70 columns or
    // fewer would still have had room for the next word.
    EXPECT_GT(width(lines[1]), hit_width - 8);
    EXPECT_TRUE(lines.back().english.starts_with("..."));
    EXPECT_TRUE(lines.back().english.ends_with("; after")) << lines.back().english;
    for (const Line& line : lines)
        EXPECT_LE(width(line), hit_width) << line.english;
    EXPECT_EQ(rejoined(lines), "short; " + words + "; after");
    EXPECT_EQ(counts.broken_senses, 1);
    EXPECT_EQ(counts.cuts, 0);
}

// A break never leaves a ';' before "...": a ';' reads with a blank after
// it, so no record line could hold it there.
TEST(Layout, BreaksWhereASeparatorCannotHang)
{
    struct Case {
        std::string text;
        std::size_t room;
        std::vector<std::string> pieces;
    };
    for (const Case& c : {
             // The room includes the dots: "aaaa bbbb..." is exactly 12. With a ';' after aaaa the
             // same piece would need 13, so it ends at aaaa and the separator opens the next one,
             // "...; bbbb...", again 12. Without a blank, a room of 10 holds 7 letters at the
             // start and 4 between two sets of dots.
             Case{"aaaa bbbb cccc", 12, {"aaaa bbbb...", "...cccc"}},
             Case{"aaaa; bbbb cccc", 12, {"aaaa...", "...; bbbb...", "...cccc"}},
             Case{"aaaa; bbbb; cccc", 12, {"aaaa...", "...; bbbb...", "...; cccc"}},
             Case{"abcdefghijklmnop", 10, {"abcdefg...", "...hijk...", "...lmnop"}},
             Case{"fits", 4, {"fits"}},
         }) {
        std::vector<std::string> pieces = break_at_words(c.text, c.room);
        for (const std::string& piece : pieces)
            EXPECT_LE(piece.size(), c.room) << piece;
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(Layout, CutsLongCzechPartsAndBreaksWhereNoBlankIs)
{
    LayoutCounts counts;
    auto lines = lay_out({"x", {std::string(120, 'z')}}, counts);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(width(lines[0]), hit_width);
    // Of the 78 columns "x: " takes 3 and the dots 3, which leaves 72 letters for the first
    // record. The blank is put in by rejoined at the join; the sense never had one.
    EXPECT_EQ(rejoined(lines), std::string(72, 'z') + " " + std::string(48, 'z'));

    std::string czech;
    while (czech.size() < 100)
        czech += "slovo ";
    lines = lay_out({czech, {"words"}}, counts);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].czech.size(), czech_limit);
    EXPECT_EQ(czech.substr(0, lines[0].czech.size() + 1), lines[0].czech + " ");
    EXPECT_EQ(lines[0].english, "words");
    EXPECT_EQ(counts.cuts, 1);
}

// Entries of every shape: each record fits, can be written as a record line,
// and the records give back every word of every sense in order.
TEST(Layout, AnyEntryFitsAndKeepsEveryWord)
{
    // A fixed seed and plain remainders, not a library distribution, give the same 1000 entries on
    // each run, so a failing round can be repeated.
    std::mt19937 random(13);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const words[] = {"a", "to", "the", "house", "(n)", "[econ]", "(v obchode;", "zena)", "no.", "x;"};
    for (int round = 0; round < 1000; ++round) {
        Entry entry{std::string(static_cast<std::size_t>(1 + pick(60)), 'c'), {}};
        for (int s = pick(12); s >= 0; --s) {
            std::string sense = "w";
            for (int w = pick(40); w > 0; --w) {
                std::string word = words[pick(10)];
                sense.append(" ").append(word);
                // A word follows each ';' so that no sense ends in one, which would double up with
                // the "; " put between senses.
                if (word.back() == ';')
                    sense += " w";
            }
            entry.senses.push_back(sense);
        }
        LayoutCounts counts;
        auto lines = lay_out(entry, counts);
        std::string all;
        for (const std::string& sense : entry.senses)
            all += (all.empty() ? "" : "; ") + sense;
        for (const Line& line : lines) {
            EXPECT_LE(width(line), hit_width) << line.english;
            EXPECT_NO_THROW(encode_shortest(decoded_line(line))) << line.english;
        }
        ASSERT_EQ(rejoined(lines), all) << "round " << round;
    }
}

TEST(Layout, ACutLeavesNoHangingSeparator)
{
    EXPECT_EQ(cut_at_word("one; two; three", 9), "one; two");
    EXPECT_EQ(cut_at_word("one (two three", 5), "one");
    EXPECT_EQ(cut_at_word("short", 9), "short");
    // Where the only blank stands after a separator, the cut goes inside the
    // word rather than leave nothing.
    EXPECT_EQ(cut_at_word("; abcdefghij", 6), "; abcd");
    // Taking each hanging ';' and '(' off the first 7 characters would leave nothing, so they come
    // back as they are.
    EXPECT_EQ(cut_at_word("(; (; (; (; abc", 7), "(; (; (");
}

}  // namespace
}  // namespace vt::mkdic
