// The one reading of a command line that the three programs share: switches
// alone or run together, values in every place they may stand, words, "--",
// and the first error stopping the reading.
#include "platform/option_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::test {
namespace {

struct Read {
    bool a = false;
    bool b = false;
    std::string file;
    std::string words;   // each word and a '|'
};

std::string take_file(Read& r, std::string_view file)
{
    if (file == "bad")
        return "no bad file";
    r.file = file;
    return {};
}

std::string take_word(Read& r, std::string_view word)
{
    r.words += std::string(word) + "|";
    return {};
}

constexpr Option<Read> table[] = {
    {'a', "all", {}, switch_on<&Read::a>},
    {'b', "brief", {}, switch_on<&Read::b>},
    {'f', "file", "a file name", take_file},
};

TEST(OptionParser, ReadsSwitchesValuesAndWords)
{
    struct Case {
        std::vector<const char*> args;
        std::string error;
        std::string seen;   // a, b, file and words as "ab file words"
    };
    for (const Case& c : {
             Case{{"-a", "w"}, "", "a- |w|"},
             Case{{"-ba"}, "", "ab |"},
             Case{{"--all", "--brief"}, "", "ab |"},
             Case{{"-f", "x"}, "", "-- x|"},
             Case{{"-fx"}, "", "-- x|"},
             Case{{"-afx", "w"}, "", "a- x|w|"},
             Case{{"--file", "x"}, "", "-- x|"},
             Case{{"--file=x=y"}, "", "-- x=y|"},
             Case{{"w", "-a", "v"}, "", "a- |w|v|"},
             Case{{"-", "--", "-a", "--x"}, "", "-- |-|-a|--x|"},
             Case{{"-f"}, "option -f needs a file name", "-- |"},
             Case{{"-f", ""}, "option -f needs a file name", "-- |"},
             Case{{"--file="}, "option --file needs a file name", "-- |"},
             Case{{"--all=1"}, "option --all takes no value", "-- |"},
             Case{{"--colour", "-a"}, "unknown option --colour", "-- |"},
             Case{{"--colour=red"}, "unknown option --colour", "-- |"},
             Case{{"-aZb"}, "unknown option -Z", "a- |"},
             Case{{"-f", "bad", "-a"}, "no bad file", "-- |"},
         }) {
        std::vector<const char*> argv = {"program"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Read r;
        std::string error = parse_arguments(static_cast<int>(argv.size()), argv.data(), table, r, take_word);
        EXPECT_EQ(error, c.error) << c.args[0];
        std::string seen = std::string(r.a ? "a" : "-") + (r.b ? "b" : "-") + " " + r.file + "|" + r.words;
        EXPECT_EQ(seen, c.seen) << c.args[0];
    }
}

}  // namespace
}  // namespace vt::test
