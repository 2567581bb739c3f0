/*
 * Checks the order in which dictionary lines and headwords are put. The helper wraps bare Czech
 * strings in lines, runs sort_for_file and hands back their Czech parts, so an expected list reads
 * as the file would. Two rules meet there: the first byte ranks as a signed number, and behind it
 * the Czech alphabet decides.
 */
#include "mkdic/czech_order.h"

#include <gtest/gtest.h>

namespace vt::mkdic {
namespace {

std::vector<std::string> sorted(std::vector<std::string> czech)
{
    std::vector<Line> lines;
    for (std::string& c : czech)
        lines.push_back({c, ""});
    sort_for_file(lines);
    std::vector<std::string> order;
    for (const Line& line : lines)
        order.push_back(line.czech);
    return order;
}

TEST(FileOrder, FirstBytesRankSignedThenCzechAlphabetical)
{
    // As signed bytes 0x91 is -111 and 0xE1 is -31, so both stand before '1' (49) and 'a' (97).
    // chata shares its first byte with cukr, so it closes the c's yet stays before hrad.
    EXPECT_EQ(sorted({"zima", "hrad", "chata", "cukr", "\x91ther", "abc", "cesta", "a tak", "a", "1. maj", "\xE1la"}),
              (std::vector<std::string>{"\x91ther", "\xE1la", "1. maj", "a", "a tak", "abc", "cesta",
                                        "cukr", "chata", "hrad", "zima"}));
}

TEST(FileOrder, ChIsALetterAfterH)
{
    EXPECT_EQ(sorted({"chyba", "cizi", "chata", "ch", "co"}),
              (std::vector<std::string>{"cizi", "co", "ch", "chata", "chyba"}));
    // Inside a word ch ranks as one letter too: h, ch, s.
    EXPECT_EQ(sorted({"prach", "prase", "prahy"}), (std::vector<std::string>{"prahy", "prach", "prase"}));
}

TEST(FileOrder, RecordsOfOneCzechPartKeepTheirOrder)
{
    std::vector<Line> lines{{"mit", "1"}, {"les", "a"}, {"mit", "2"}, {"les", "b"}, {"mit", "3"}};
    sort_for_file(lines);
    std::string order;
    for (const Line& line : lines)
        order += line.english;
    EXPECT_EQ(order, "ab123");
}

// Headwords that share a Czech part: the one more source entries give first,
// equals as they stand.
TEST(FileOrder, HeadwordsOfOneCzechPartByHowOftenTheyAreGiven)
{
    std::vector<Entry> entries{{"byt", {"be"}, "být", 1}, {"les", {"forest"}, "les", 3},
                               {"byt", {"flat"}, "byt", 2}, {"jist", {"eat"}, "jíst", 2},
                               {"jist", {"certain"}, "jist", 2}};
    order_shared_headwords(entries);
    std::vector<std::string> headwords;
    for (const Entry& entry : entries)
        if (entry.czech != "les")
            headwords.push_back(entry.headword);
    // být, given once, lands behind both jist headwords, so headwords of one Czech part need not
    // be neighbours here. Their relative order is what counts, and sort_for_file keeps it.
    EXPECT_EQ(headwords, (std::vector<std::string>{"byt", "jíst", "jist", "být"}));
}

}  // namespace
}  // namespace vt::mkdic
