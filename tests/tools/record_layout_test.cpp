/*
 * Checks how lay_out spreads an entry's senses over records and how cut_at_word shortens text.
 * display_size measures a record as shown, and joined puts the English parts back together, so the
 * tests can check both the limit and the content. The counts add up over the calls that share one
 * LayoutCounts.
 */
#include "tools/record_layout.h"

#include <gtest/gtest.h>

namespace vt::mkdic {
namespace {

std::size_t display_size(const Line& line)
{
    // 2 for the ": " and 1 for the newline.
    return line.czech.size() + 2 + line.english.size() + 1;
}

std::string joined(const std::vector<Line>& lines)
{
    std::string all;
    for (const Line& line : lines)
        all += (all.empty() ? "" : "; ") + line.english;
    return all;
}

TEST(Layout, FillsOneRecordToExactly89Bytes)
{
    // "a: " + 85 bytes + newline
    Entry entry{"a", {std::string(40, 'x'), std::string(43, 'y')}};
    LayoutCounts counts;
    auto lines = lay_out(entry, counts);
    // The senses take 40 + 2 + 43 = 85 bytes, the 2 being their "; ".
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(display_size(lines[0]), 89u);

    // Now they need 86, so the second sense moves whole to its own record and nothing is cut.
    entry.senses[1] += 'y';
    lines = lay_out(entry, counts);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].english, std::string(40, 'x'));
    EXPECT_EQ(lines[1].english, std::string(44, 'y'));
    EXPECT_EQ(counts.split_entries, 1);
    EXPECT_EQ(counts.cuts, 0);
}

TEST(Layout, SplitsAtSenseBoundariesKeepingEverySense)
{
    Entry entry{"byt", {}};
    for (int i = 0; i < 30; ++i)
        entry.senses.push_back("sense number " + std::to_string(i));
    LayoutCounts counts;
    auto lines = lay_out(entry, counts);
    EXPECT_GT(lines.size(), 4u);
    std::string all;
    for (const std::string& sense : entry.senses)
        all += (all.empty() ? "" : "; ") + sense;
    // This holds only if no sense was lost, repeated or moved.
    EXPECT_EQ(joined(lines), all);
    for (const Line& line : lines) {
        EXPECT_EQ(line.czech, "byt");
        EXPECT_LE(display_size(line), display_limit);
        EXPECT_NE(line.english.back(), ' ');
    }
    EXPECT_EQ(counts.split_entries, 1);
}

TEST(Layout, CutsASenseTooLongForAnyRecordAtAWordBoundary)
{
    std::string words;
    while (words.size() < 200)
        words += "word" + std::to_string(words.size()) + " ";
    Entry entry{"slovo", {"short", words, "after"}};
    LayoutCounts counts;
    auto lines = lay_out(entry, counts);
    // The cut sense takes all 81 bytes of room beside "slovo", so neither neighbour can share its
    // record.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].english, "short");
    const std::string& cut = lines[1].english;
    EXPECT_LE(display_size(lines[1]), display_limit);
    // Near the cut a word and its blank take 7 bytes, so backing up to a blank gives up fewer than
    // 8.
    EXPECT_GT(display_size(lines[1]), display_limit - 8);
    EXPECT_EQ(words.substr(0, cut.size()), cut);
    EXPECT_EQ(words[cut.size()], ' ');
    EXPECT_EQ(lines[2].english, "after");
    EXPECT_EQ(counts.cuts, 1);
}

TEST(Layout, CutsWhereNoBlankIsAndLongCzechParts)
{
    LayoutCounts counts;
    auto lines = lay_out({"x", {std::string(120, 'z')}}, counts);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(display_size(lines[0]), display_limit);

    std::string czech;
    while (czech.size() < 100)
        czech += "slovo ";
    lines = lay_out({czech, {"words"}}, counts);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].czech.size(), czech_limit);
    EXPECT_EQ(czech.substr(0, lines[0].czech.size() + 1), lines[0].czech + " ");
    EXPECT_EQ(lines[0].english, "words");
    // One cut from each call: the z's, then the Czech part.
    EXPECT_EQ(counts.cuts, 2);
}

TEST(Layout, ACutLeavesNoHangingSeparator)
{
    // The blank at index 9 leaves "one; two;", which then loses its last ';'.
    EXPECT_EQ(cut_at_word("one; two; three", 9), "one; two");
    // The last blank up to index 5 is at 3, before the '('.
    EXPECT_EQ(cut_at_word("one (two three", 5), "one");
    EXPECT_EQ(cut_at_word("short", 9), "short");
}

}  // namespace
}  // namespace vt::mkdic
