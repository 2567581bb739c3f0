/*
 * Checks the two encoders that pack a decoded record line into single-character expansions: one
 * finds the shortest form, the other takes the longest expansion at each step. Fixed cases pin the
 * exact output, and random lines go through a file and the program's own reader, which must give
 * back the text they began as.
 */
#include "mkdic/line_encoder.h"

#include "platform/file.h"
#include "dictionary/record.h"
#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

namespace vt::mkdic {
namespace {

// The display forms that the program's reader makes of these record lines.
std::vector<std::string> read_back(const std::vector<std::string>& lines)
{
    test::TempDir dir;
    std::string file_text;
    for (const std::string& line : lines)
        file_text += line + "\n";
    dir.write(dictionary_name, file_text);
    return test::read_records(dir, dictionary_name);
}

struct EncodeCase {
    Line line;
    const char* shortest;
};
// GoogleTest calls this to show the parameter when a case fails.
void PrintTo(const EncodeCase& c, std::ostream* out)
{
    *out << c.line.czech << ": " << c.line.english;
}

class Encoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encoding, WritesTheShortestLine)
{
    EXPECT_EQ(encode_shortest(decoded_line(GetParam().line)), GetParam().shortest);
}

// In the first case '%' stands for "<ho", ';' for "; " and '=' for "see ", so the whole line
// shrinks to "%ra>mountain;=hill".
INSTANTIATE_TEST_SUITE_P(Lines, Encoding, testing::Values(
    EncodeCase{{"hora", "mountain; see hill"}, "%ra>mountain;=hill"},
    EncodeCase{{"dostat", "to get"}, "+_!>to get"},              // the lead character and "do" in one
    EncodeCase{{"holit se", "to shave"}, "%l\"@>to shave"},
    EncodeCase{{"tady", "here; in the house"}, "<tady>here;in#house"},
    EncodeCase{{"tam", "there"}, "<tam>\\re"},
    EncodeCase{{"kdy", "when"}, "<kdy>wh,"},
    EncodeCase{{"a", "x>y"}, "<a>x>y"},
    EncodeCase{{"dom", "house <do not use>"}, "+m>house + not use>"},
    EncodeCase{{"koupat", "to bathe"}, "<koup!>to ba\\"}));

// The longest expansion first is not always shortest: "athe" is "a" + "the".
TEST(Encoding, BeatsTheGreedyPass)
{
    std::string decoded = decoded_line({"koupat", "to bathe"});
    // Greedy takes "at" as '!' and must then spell out "he", 14 characters; keeping the 'a' leaves
    // "the" for one backslash, 13 in all.
    EXPECT_EQ(encode_greedy(decoded), "<koup!>to b!he");
    EXPECT_LT(encode_shortest(decoded).size(), encode_greedy(decoded).size());
}

TEST(Encoding, RefusesWhatNoLineCanGive)
{
    EXPECT_THROW(encode_shortest("<a>b;c"), std::invalid_argument);  // ';' without its blank
    // The reader would expand a bare '=' or ',', so neither can stand for itself in a decoded
    // line.
    EXPECT_THROW(encode_shortest("<a>1=2"), std::invalid_argument);
    EXPECT_THROW(encode_greedy("<a>x,y"), std::invalid_argument);
}

// Lines rich in the expansions' letters, read back through next_record.
TEST(Encoding, RoundTripsThroughTheReader)
{
    // The fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    const std::string letters = "aehinostd <>";
    std::vector<Line> lines;
    for (int n = 0; n < 400; ++n) {
        Line line{"d", ""};
        // No '>' among these letters: the first one closes the Czech part, while later ones belong
        // to the English.
        for (auto k = random() % 12; k > 0; --k)
            line.czech += "aehiostd "[random() % 9];
        for (auto k = random() % 60; k > 0; --k) {
            // A semicolon is added only with its blank, since the encoders throw on one without
            // it.
            if (random() % 10 == 0)
                line.english += "; ";
            else
                line.english += letters[random() % letters.size()];
        }
        lines.push_back(line);
    }
    std::vector<std::string> shortest, greedy, display;
    for (const Line& line : lines) {
        std::string decoded = decoded_line(line);
        shortest.push_back(encode_shortest(decoded));
        greedy.push_back(encode_greedy(decoded));
        display.push_back(line.czech + ": " + line.english + "\n");
        EXPECT_LE(shortest.back().size(), greedy.back().size());
    }
    EXPECT_EQ(read_back(shortest), display);
    EXPECT_EQ(read_back(greedy), display);
}

}  // namespace
}  // namespace vt::mkdic
