// The headwords suggested for a miss, on dictionaries made for each case.
#include "lookup/suggestions.h"
#include "platform/file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::test {
namespace {

// The reach and the ranking on dictionaries made for the case: a headword
// as short as the reach allows is in, a four-letter word reaches one edit,
// and a headword's senses are summed over its records.
TEST(NearHeadwords, ReachAndSensesDecideWhatIsSuggested)
{
    struct NearCase {
        const char* records;
        const char* word;
        std::vector<std::string> suggested;
    };
    for (const NearCase& c : {
             NearCase{"<pes>dog\n<psi>dogs\n", "pesy", {"pes"}},
             NearCase{"<les>forest\n", "lesni", {"les"}},
             NearCase{"<mesto>town\n<mista>places\n<mista>seats\n", "mesta", {"mista", "mesto"}},
         }) {
        TempDir dir;
        dir.write("d.dic", c.records);
        Files files(dir.fd());
        File* file = files.fopen("d.dic", "rt");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(lookup::suggest_headwords(*file, c.word, nullptr), c.suggested) << c.word;
        files.fclose(file);
    }
}

}  // namespace
}  // namespace vt::test
