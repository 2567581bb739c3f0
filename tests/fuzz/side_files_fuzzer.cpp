// The side files' readers against their writer: a set made from the input
// (forms and headwords of a few letters on both sides of 0x80, record
// places, spellings) is written as the compiler writes it, read back whole,
// then damaged at random (cut short, bytes changed, bytes added) and read
// again. Undamaged, every line and record comes back as written, and the
// forms file's samples lead where its binary search goes; damaged,
// nothing crashes and nothing read comes from outside the files.
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "mkdic/output_file.h"
#include "mkdic/english_file_writer.h"
#include "mkdic/english_parts.h"
#include "mkdic/side_files_writer.h"
#include "platform/file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/set_trailer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace vt;
using vt::fuzz::require;

namespace {

// Picks one to five letters, so the result is never empty. A letter may take two bytes, as the
// accented ones do in UTF-8, which makes a spelled word up to ten bytes long. letters must not be
// empty, or the range's upper end would wrap.
std::string word_of(FuzzedDataProvider& input, const std::vector<std::string>& letters)
{
    std::string word;
    std::size_t length = input.ConsumeIntegralInRange<std::size_t>(1, 5);
    for (std::size_t i = 0; i < length; ++i)
        word += letters[input.ConsumeIntegralInRange<std::size_t>(0, letters.size() - 1)];
    return word;
}

// Folded forms of bytes on both sides of 0x80, which the search must order
// as the writer sorts them; spellings in UTF-8.
const std::vector<std::string> folded_letters = {"a", "b", "z", "\xA0", "\xFF"};
const std::vector<std::string> spelled_letters = {"a", "b", "á", "č", "ž"};

// Reads bytes as they stand, without changing line ends. A file that does not open reads as an
// empty string.
std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Equal only if the lists have the same length, as the four-iterator std::equal also fails when
// one list is a prefix of the other. The tuples hold references into the entries, which stay alive
// through the comparison.
bool same_forms(const std::vector<FormEntry>& a, const std::vector<FormEntry>& b)
{
    auto fields = [](const FormEntry& e) {
        return std::tie(e.form, e.headword, e.at.place, e.at.offset, e.negated, e.derivation);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const FormEntry& x, const FormEntry& y) { return fields(x) == fields(y); });
}

// Rewrites the file in place after at most one kind of damage. The fourth choice leaves the bytes
// as they were, so one file of the set can be damaged while another stays whole.
void damage(FuzzedDataProvider& input, const std::string& path)
{
    std::string bytes = read_all(path);
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        bytes.resize(input.ConsumeIntegralInRange<std::size_t>(0, bytes.size()));
        break;
    case 1:
        // The test for empty comes before the index is chosen, since size() - 1 would wrap. A byte
        // may be replaced by its own value.
        for (int i = input.ConsumeIntegralInRange<int>(1, 8); i > 0 && !bytes.empty(); --i)
            bytes[input.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1)] =
                static_cast<char>(input.ConsumeIntegral<unsigned char>());
        break;
    case 2:
        // The upper bound is size() itself, so bytes can also be added after the last one.
        bytes.insert(input.ConsumeIntegralInRange<std::size_t>(0, bytes.size()),
                     input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 64)));
        break;
    default:
        break;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Once the bytes run out, the provider gives each range's lowest value and false for a bool,
    // so input of any length works. With no input at all, every loop below runs zero times and the
    // set is written with empty tables, which must still open.
    FuzzedDataProvider input(data, size);
    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    const std::string base = folder.path() + "/f";

    std::string records = "<a>b\n<c>d\n";
    // The set drops duplicate rows and sorts them by folded form, then form, then headword.
    // std::string compares bytes as unsigned, so 0xA0 and 0xFF come after 'z'. Reading back relies
    // on rows of one folded form standing together and being distinct.
    std::set<std::tuple<std::string, std::string, std::string>> rows;
    mkdic::HeadwordPlaces places;
    for (int i = input.ConsumeIntegralInRange<int>(0, 40); i > 0; --i) {
        std::string headword = word_of(input, spelled_letters);
        rows.insert({word_of(input, folded_letters), word_of(input, spelled_letters), headword});
        // Only some headwords get a place, of any value, negative ones too. If a headword is drawn
        // twice, the later place replaces the earlier one.
        if (input.ConsumeBool())
            places[headword] = {input.ConsumeIntegral<std::int32_t>(), input.ConsumeIntegral<long long>()};
    }
    std::vector<mkdic::FormOf> table;
    for (const auto& [folded, form, headword] : rows)
        table.push_back({folded, form, headword});
    std::vector<std::string> spelled;
    for (int i = input.ConsumeIntegralInRange<int>(0, 20); i > 0; --i)
        spelled.push_back(input.ConsumeBool() ? word_of(input, spelled_letters) : "");
    // The views point into the strings of spelled, so they are made only after it has stopped
    // growing.
    std::vector<std::string_view> spellings(spelled.begin(), spelled.end());

    mkdic::EnglishData english;
    // The three vectors grow together: an index into any of them is the record's place, as the
    // reader is asked for it below.
    for (int i = input.ConsumeIntegralInRange<int>(0, 600); i > 0; --i) {
        english.weights.push_back(input.ConsumeIntegral<std::uint32_t>());
        english.earlier.push_back(input.ConsumeIntegral<std::uint32_t>());
        english.pieces.push_back(input.ConsumeBool() ? "0 " + word_of(input, spelled_letters) : "");
    }
    std::set<std::pair<std::string, std::string>> english_forms;
    for (int i = input.ConsumeIntegralInRange<int>(0, 400); i > 0; --i)
        english_forms.insert({word_of(input, {"a", "b", "z"}) + word_of(input, {"a", "b", "z"}), word_of(input, {"c"})});
    for (const auto& [form, word] : english_forms) {
        english.forms.push_back({form, word});
        // The forms come sorted, so comparing with the last part is enough to give each form one
        // part. The form's first word decides it: for "ab" with "c" and "cc", "c" comes first and
        // has odd length, so the part is false.
        if (english.parts.empty() || english.parts.back().word != form)
            english.parts.push_back({form, word.size() % 2 == 0});
    }

    // The identity is taken from the records without their trailer, and all three side files get
    // the same one. The dictionary written below is the same text with the trailer added.
    DictionaryIdentity identity = test::identity_of_records(records);
    std::vector<mkdic::PendingFile> files;
    std::size_t block_size = input.ConsumeIntegralInRange<std::size_t>(1, 400);
    files.push_back(mkdic::write_forms_file(base + ".frm", table, places, identity, block_size));
    files.push_back(mkdic::write_accents_file(base + ".acc", spellings, identity));
    files.push_back(mkdic::write_english_file(base + ".eng", english, identity));
    files.push_back(mkdic::PendingFile(base + ".dic", [&](std::FILE* out) {
        std::string text = test::with_set_trailer(records);
        std::fwrite(text.data(), 1, text.size(), out);
    }));
    mkdic::commit_files(files);

    Files reader(folder.fd());
    {
        // The block ends the life of this set before damage() rewrites the files it was opened
        // from.
        SideFiles side = open_side_files(reader, "f.dic");
        require(side.forms && side.accents, "a set the writer made opens");
        // The inner loop moves i past the whole group of a folded form. If a group of three came
        // back as two entries, i would stop at the third row, the same search would start again at
        // the first, and the comparison would fail.
        for (std::size_t i = 0; i < table.size();) {
            std::vector<FormEntry> found = side.forms->forms_of(table[i].folded);
            require(!found.empty(), "every line written is found");
            require(same_forms(found, side.forms->searched_forms_of(table[i].folded)),
                    "the samples lead where the binary search goes");
            for (const FormEntry& f : found) {
                require(i < table.size() && f.form == table[i].form && f.headword == table[i].headword,
                        "a line's entries come back in the order written");
                ++i;
            }
        }
        // These words need not be in the table, so the two searches must also agree on finding
        // nothing.
        for (int probe = 0; probe < 8; ++probe) {
            std::string word = word_of(input, folded_letters);
            require(same_forms(side.forms->forms_of(word), side.forms->searched_forms_of(word)),
                    "a word written or not, the samples lead where the binary search goes");
        }
        for (std::size_t place = 0; place < spelled.size(); ++place)
            require(side.accents->spelled(static_cast<std::int32_t>(place)) == spelled[place],
                    "every record's spelling comes back");
        require(side.english.has_value(), "an English file the writer made opens");
        for (std::size_t place = 0; place < english.weights.size(); ++place) {
            auto at = static_cast<std::int32_t>(place);
            require(side.english->weight(at) == english.weights[place] &&
                        side.english->earlier_senses(at) == english.earlier[place] &&
                        side.english->pieces(at) == english.pieces[place],
                    "every record's numbers and pieces come back");
        }
        // Rebuilds what one form should give: its words in sorted order, joined by tabs, such as
        // "c\tcc". The part is compared with the group's first word, the one it was made from.
        for (std::size_t i = 0; i < english.forms.size(); ++i) {
            std::string words;
            std::size_t j = i;
            for (; j < english.forms.size() && english.forms[j].form == english.forms[i].form; ++j)
                words += (words.empty() ? "" : "\t") + english.forms[j].word;
            require(side.english->words_of(english.forms[i].form) == words, "every English form comes back");
            require(side.english->mainly_verb(english.forms[i].form) == (english.forms[i].word.size() % 2 == 0),
                    "every English word's part comes back");
            // The loop's own ++i then lands on j, the first row of the next form.
            i = j - 1;
        }
    }

    damage(input, base + ".frm");
    damage(input, base + ".acc");
    damage(input, base + ".eng");
    // Read after the damage, so that answers are held against the bytes now in the files, not
    // those first written.
    std::string frm = read_all(base + ".frm");
    std::string acc = read_all(base + ".acc");
    std::string eng = read_all(base + ".eng");
    // Any of the three files may be refused now, so each reader is tested before it is used. The
    // dictionary itself is left undamaged.
    SideFiles side = open_side_files(reader, "f.dic");
    for (int probe = 0; probe < 8 && input.remaining_bytes() > 0; ++probe) {
        // Words from the table lead the search to entries that were really written, while the
        // others mostly miss. The table may be empty, and then size() - 1 would wrap, hence the
        // test.
        std::string word = input.ConsumeBool() && !table.empty()
                               ? table[input.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1)].folded
                               : word_of(input, folded_letters);
        if (side.forms)
            for (const FormEntry& f : side.forms->forms_of(word))
                require(frm.find(f.form) != std::string::npos && frm.find(f.headword) != std::string::npos,
                        "a damaged forms file gives nothing from outside it");
        if (side.accents) {
            // At most twenty spellings were written, so -2 to 30 reaches places before the first
            // and after the last. An empty answer is accepted.
            std::string_view s = side.accents->spelled(input.ConsumeIntegralInRange<std::int32_t>(-2, 30));
            require(s.empty() || acc.find(s) != std::string::npos,
                    "a damaged accents file gives nothing from outside it");
        }
        if (side.english) {
            std::string_view pieces = side.english->pieces(input.ConsumeIntegralInRange<std::int32_t>(-2, 700));
            // Built like the forms written above, from two words of the same letters, so that a
            // key can hit one.
            std::string key = word_of(input, {"a", "b", "z"}) + word_of(input, {"a", "b", "z"});
            std::string_view words = side.english->words_of(key);
            // The answer is not checked, as damage may change it: the call only has to return.
            side.english->mainly_verb(key);
            require((pieces.empty() || eng.find(pieces) != std::string::npos) &&
                        (words.empty() || eng.find(words) != std::string::npos),
                    "a damaged English file gives nothing from outside it");
        }
    }
    return 0;
}
