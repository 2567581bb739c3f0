// Whether an English word is mostly a verb, from WordNet's tagged counts,
// and the English file that carries it to verbatrove-lookup beside the
// English forms.
#include "dictionary/english_file.h"
#include "dictionary/side_file_format.h"
#include "mkdic/english_file_writer.h"
#include "mkdic/english_parts.h"
#include "mkdic/output_file.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <optional>
#include <string>
#include <vector>

namespace vt::test {
namespace {

using mkdic::EnglishPart;

// The counts of a word's senses are added up by part before they are compared: open has 95 + 2 =
// 97 against the verb's 154, so it is mostly a verb.
TEST(EnglishParts, SaysWhichPartOfSpeechIsCommoner)
{
    // fish: noun 12 + 3 against verb 2; walk: verb 192 against noun 15;
    // open: verb 154 against adjective 95 + noun 2; tie: 3 and 3; ask and
    // water are tagged as one part only.
    const std::string cntlist =
        "fish%1:05:00:: 1 12\n"
        "fish%1:13:00:: 2 3\n"
        "fish%2:35:00:: 1 2\n"
        "walk%2:38:00:: 1 192\n"
        "walk%1:04:00:: 1 15\n"
        "open%2:35:00:: 1 154\n"
        "open%5:00:00:unfastened:00 2 95\n"
        "open%1:15:00:: 3 2\n"
        "tie%1:06:00:: 1 3\n"
        "tie%2:35:00:: 1 3\n"
        "ask%2:32:00:: 1 428\n"
        "water%1:27:00:: 1 182\n"
        // names, phrases and lines with no count say nothing
        "Fish%1:18:00:: 1 40\n"
        "fish_fry%2:34:00:: 1 90\n"
        "cook%2:30:00:: 1\n"
        "cook%1:18:00:: 1 x\n"
        "%2:30:00:: 1 7\n"
        "\n";
    // The words come back sorted, open before walk though the list has walk first. A tie, or a
    // word tagged as one part only, gives no entry at all rather than false.
    EXPECT_EQ(mkdic::english_parts(cntlist),
              (std::vector<EnglishPart>{{"fish", false}, {"open", true}, {"walk", true}}));
    EXPECT_TRUE(mkdic::english_parts("").empty());
    // A list that cannot be opened gives the same empty result as an empty one, and no exception.
    EXPECT_TRUE(mkdic::read_english_parts("/nonexistent/cntlist.rev").empty());
}

// Writes the data, commits it and opens the result through its header alone. No dictionary is
// compared with it, so any identity will do here. A header that is not accepted gives nullopt.
std::optional<EnglishFile> written_and_read(TempDir& dir, const mkdic::EnglishData& data)
{
    std::string path = dir.path() + "/x.eng";
    std::vector<mkdic::PendingFile> files;
    files.push_back(mkdic::write_english_file(path, data, DictionaryIdentity{1, 2}));
    mkdic::commit_files(files);
    std::optional<SideFileHeader> header = read_side_file_header(read_file(path), english_kind);
    if (!header)
        return std::nullopt;
    // The header's length tells the reader where the tables begin.
    return EnglishFile(ReadAt(::open(path.c_str(), O_RDONLY)), header->length);
}

TEST(EnglishParts, TheEnglishFileCarriesThemAfterTheForms)
{
    TempDir dir;
    const std::vector<mkdic::EnglishForm> forms = {{"fished", "fish"}, {"went", "go"}};
    const std::vector<EnglishPart> parts = {{"fish", false}, {"walk", true}};
    struct Case {
        std::vector<mkdic::EnglishForm> forms;
        std::vector<EnglishPart> parts;
    };
    // Either table may be empty without disturbing the other. The cases share one path, so each
    // replaces the file of the case before.
    for (const Case& c : {Case{forms, parts}, Case{{}, parts}, Case{forms, {}}}) {
        mkdic::EnglishData data;
        // The three lists run in parallel, one entry a record; this is record 0.
        data.weights = {3};
        data.earlier = {0};
        data.pieces = {"3 řeka"};
        data.forms = c.forms;
        data.parts = c.parts;
        std::optional<EnglishFile> file = written_and_read(dir, data);
        ASSERT_TRUE(file);
        SCOPED_TRACE(std::to_string(c.forms.size()) + " forms, " + std::to_string(c.parts.size()) + " parts");
        EXPECT_EQ(file->weight(0), 3u);
        EXPECT_EQ(file->pieces(0), "3 řeka");
        EXPECT_EQ(file->words_of("went"), c.forms.empty() ? "" : "go");
        // The lookup goes from form to word only: fished leads to fish, but fish itself is no
        // form.
        EXPECT_EQ(file->words_of("fish"), "");
        // False means known and not mainly a verb, nullopt not known. The false is wrapped because
        // a bare bool and nullopt have no common type.
        EXPECT_EQ(file->mainly_verb("fish"), c.parts.empty() ? std::nullopt : std::optional<bool>(false));
        EXPECT_EQ(file->mainly_verb("walk"), c.parts.empty() ? std::nullopt : std::optional<bool>(true));
        // A form does not take over the part of its word, though fish has one.
        EXPECT_EQ(file->mainly_verb("fished"), std::nullopt);
        EXPECT_EQ(file->mainly_verb("went"), std::nullopt);
    }
}

}  // namespace
}  // namespace vt::test
