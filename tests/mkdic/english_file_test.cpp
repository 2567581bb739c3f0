// The English file as the compiler writes it and the reader reads it, a
// group of records or a block of forms at a time, and files that do not
// hold what their numbers promise.
#include "dictionary/english_file.h"
#include "dictionary/side_files.h"
#include "mkdic/english_file_writer.h"
#include "mkdic/output_file.h"
#include "platform/file.h"
#include "tests/support/read_file.h"
#include "tests/support/set_trailer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::mkdic {
namespace {

constexpr const char* records = "<a>b\n";

EnglishData data_of(std::uint32_t count)
{
    EnglishData data;
    const std::vector<std::string> pieces = {"", "3 řeka", "", "0 část\t5 těla", "", "", "12 zavádět"};
    for (std::uint32_t i = 0; i < count; ++i) {
        data.weights.push_back(i * 3 % 7);
        data.earlier.push_back(i % 5);
        data.pieces.push_back(pieces[i % pieces.size()]);
    }
    // Enough forms for several blocks.
    for (int i = 0; i < 3000; ++i) {
        std::string form = "f" + std::to_string(100000 + i);
        data.forms.push_back({form, "w" + std::to_string(i)});
        if (i % 3 == 0)
            data.forms.push_back({form, "v" + std::to_string(i)});
        data.parts.push_back({"p" + std::to_string(100000 + i), i % 2 == 0});
    }
    return data;
}

std::size_t data_text_size(const EnglishData& data)
{
    std::size_t size = 0;
    for (const std::string& p : data.pieces)
        size += p.size();
    return size;
}

SideFiles written(const test::TempDir& dir, const EnglishData& data)
{
    std::vector<PendingFile> files;
    files.push_back(write_english_file(dir.path() + "/d.eng", data, test::identity_of_records(records)));
    commit_files(files);
    dir.write("d.dic", test::with_set_trailer(records));
    Files reader(dir.fd());
    return open_side_files(reader, "d.dic");
}

std::string expected_words(const EnglishData& data, const std::string& form)
{
    std::string words;
    for (const EnglishForm& f : data.forms)
        if (f.form == form)
            words += (words.empty() ? "" : "\t") + f.word;
    return words;
}

// Records asked for in file order (read in runs of groups) and backwards
// (each group alone) give what was written; forms and parts at a block's
// start, in its middle, before the first and after the last are found or
// not.
TEST(EnglishFile, GivesBackWhatTheCompilerWrote)
{
    test::TempDir dir;
    constexpr std::uint32_t count = 256 * 20 + 9;
    EnglishData data = data_of(count);
    for (bool backwards : {false, true}) {
        SideFiles side = written(dir, data);
        ASSERT_TRUE(side.english);
        for (std::uint32_t k = 0; k < count; ++k) {
            std::uint32_t i = backwards ? count - 1 - k : k;
            auto place = static_cast<std::int32_t>(i);
            ASSERT_EQ(side.english->weight(place), data.weights[i]) << i;
            ASSERT_EQ(side.english->earlier_senses(place), data.earlier[i]) << i;
            ASSERT_EQ(side.english->pieces(place), data.pieces[i]) << i;
        }
        EXPECT_EQ(side.english->weight(-1), 0u);
        EXPECT_EQ(side.english->pieces(static_cast<std::int32_t>(count)), "");
    }
    SideFiles side = written(dir, data);
    for (int i : {0, 1, 2, 700, 1499, 2998, 2999})
        EXPECT_EQ(side.english->words_of("f" + std::to_string(100000 + i)),
                  expected_words(data, "f" + std::to_string(100000 + i)))
            << i;
    for (const char* none : {"", "a", "f1", "f099999", "f1030000", "zzz"})
        EXPECT_EQ(side.english->words_of(none), "") << none;
    for (int i : {0, 1, 1777, 2999})
        EXPECT_EQ(side.english->mainly_verb("p" + std::to_string(100000 + i)), i % 2 == 0) << i;
    EXPECT_EQ(side.english->mainly_verb("f100001"), std::nullopt);
    EXPECT_EQ(side.english->mainly_verb("q"), std::nullopt);
}

TEST(EnglishFile, GivesNothingItCannotVouchFor)
{
    EnglishData data = data_of(600);
    data.pieces[300] = "4 a\x1b[2J";
    test::TempDir dir;
    SideFiles side = written(dir, data);
    ASSERT_TRUE(side.english);
    // Text that could act on a terminal is never given, and the rest of
    // its group still is.
    EXPECT_EQ(side.english->pieces(300), "");
    EXPECT_EQ(side.english->pieces(301), data.pieces[301]);
    EXPECT_EQ(side.english->words_of("f100003"), "w3\tv3");

    std::string bytes = test::read_file(dir.path() + "/d.eng");
    std::size_t body = bytes.find('\n') + 1;
    auto with_u32 = [&](std::size_t at, std::uint32_t value) {
        std::string changed = bytes;
        for (int shift = 0; shift < 32; shift += 8)
            changed[body + at + static_cast<std::size_t>(shift / 8)] = static_cast<char>((value >> shift) & 0xFF);
        return changed;
    };
    auto reopened = [&](const std::string& file) {
        dir.write("d.eng", file);
        Files reader(dir.fd());
        return open_side_files(reader, "d.dic");
    };
    {
        // more records than the file has room for: none is known
        SideFiles more = reopened(with_u32(0, 1u << 28));
        EXPECT_EQ(more.english->pieces(1), "");
        EXPECT_EQ(more.english->weight(1), 0u);
        EXPECT_EQ(more.english->words_of("f100003"), "");
    }
    {
        // one record's pieces running backwards: that record only
        SideFiles back = reopened(with_u32(32 + 12 * 4, 0));
        EXPECT_EQ(back.english->pieces(3), "");
        EXPECT_EQ(back.english->pieces(1), data.pieces[1]);
        EXPECT_EQ(back.english->weight(3), data.weights[3]);
    }
    {
        // tables past the end of the file: nothing it holds is sure
        SideFiles blocks = reopened(with_u32(8, 1u << 30));
        EXPECT_EQ(blocks.english->words_of("f100003"), "");
        EXPECT_EQ(blocks.english->pieces(1), "");
    }
    {
        // a block's offsets past its table's text: that block's forms only
        SideFiles block = reopened(with_u32(32 + 12 * 600 + 4 + data_text_size(data) + 4, 1u << 30));
        EXPECT_EQ(block.english->words_of("f100003"), "");
        EXPECT_EQ(block.english->words_of("f102999"), "w2999");
        EXPECT_EQ(block.english->pieces(1), data.pieces[1]);
    }
    {
        SideFiles cut = reopened(bytes.substr(0, body + 10));
        EXPECT_EQ(cut.english->pieces(1), "");
        EXPECT_EQ(cut.english->words_of("f100003"), "");
    }
}

// A headword's weight: the records that point to it, and one more where the
// source list has it, so that it goes before FreeDict's alone.
TEST(EnglishFile, WeighsAHeadwordByItsFormsAndTheList)
{
    const std::vector<Line> lines{{"sul", "salt", "sůl"},
                                  {"slanka", "salt; saltcellar", "slánka", {}, false},
                                  {"soli", "salt (gen. of sul)", "soli"},
                                  {"solich", "salt (loc. pl. of sul)", "solích"}};
    EXPECT_EQ(english_data(lines, {}).weights, (std::vector<std::uint32_t>{3, 0, 1, 1}));
}

}  // namespace
}  // namespace vt::mkdic
