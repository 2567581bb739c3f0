/*
 * Builds the data of the English side file from the dictionary's lines and lays it out in bytes.
 * For each line it works out the spelled pieces of its notes and pointers, a weight from how many
 * pointers lead to its headword, and the number of senses in the lines before it that share its
 * headword. These run parallel to the lines, so entry i belongs to line i and the lines must
 * already be in file order. The writer adds two block tables, of forms and of parts, and puts all
 * the sizes ahead of the data.
 */
#include "mkdic/english_file_writer.h"

#include "dictionary/pointer.h"
#include "mkdic/interned_texts.h"
#include "mkdic/spelled_notes.h"
#include "mkdic/output_file.h"
#include "platform/charset.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vt::mkdic {

namespace {

void append_u32(std::string& out, std::uint32_t value)
{
    // Lowest byte first on any machine: 0x1234 is written as 34 12 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

std::string lowered(std::string_view text)
{
    // Changes ASCII letters only; the bytes of longer UTF-8 characters stay as they are.
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Each folded Czech part's headwords, the one with the most records first,
// equals in the order of their bytes. Held as numbers and the lines' own
// headwords: a dictionary may have a million lines.
class HeadwordsByCzech {
public:
    // Keeps pointers to the headwords inside lines, so lines must outlive this object and stay
    // unchanged.
    explicit HeadwordsByCzech(const std::vector<Line>& lines)
    {
        std::vector<std::pair<InternedTexts::Id, const std::string*>> records;
        records.reserve(lines.size());
        for (const Line& line : lines)
            records.push_back({czech_.add(lowered(line.czech)), &line.headword});
        std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return a.first < b.first || (a.first == b.first && *a.second < *b.second);
        });
        struct Ranked {
            InternedTexts::Id czech;
            std::size_t records;
            const std::string* headword;
        };
        std::vector<Ranked> ranked;
        // After the sort, equal pairs stand together, and the length of each run is that
        // headword's number of records.
        for (std::size_t i = 0; i < records.size();) {
            std::size_t end = i;
            while (end < records.size() && records[end].first == records[i].first &&
                   *records[end].second == *records[i].second)
                ++end;
            ranked.push_back({records[i].first, end - i, records[i].second});
            i = end;
        }
        // Swapping with an empty vector gives the memory back now; clear() would keep it while the
        // rest is built.
        std::vector<std::pair<InternedTexts::Id, const std::string*>>().swap(records);
        // Stable, so headwords with equally many records keep the byte order of the first sort.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            return a.czech < b.czech || (a.czech == b.czech && a.records > b.records);
        });
        // Counts go one place up and are then summed into starts. With 2, 1 and 3 headwords first_
        // becomes 0, 2, 3, 6, and id 1 has the places from 2 up to 3. The extra last entry gives
        // the last id its end.
        first_.assign(czech_.size() + 1, 0);
        for (const Ranked& r : ranked)
            ++first_[r.czech + 1];
        for (std::size_t c = 1; c < first_.size(); ++c)
            first_[c] += first_[c - 1];
        headwords_.reserve(ranked.size());
        for (const Ranked& r : ranked)
            headwords_.push_back(r.headword);
    }

    // The headwords of a folded Czech part, lowered; none when no line has it.
    std::span<const std::string* const> of(std::string_view czech) const
    {
        InternedTexts::Id id = czech_.find(czech);
        if (id == InternedTexts::none)
            return {};
        return std::span<const std::string* const>(headwords_).subspan(first_[id], first_[id + 1] - first_[id]);
    }

private:
    InternedTexts czech_;
    std::vector<std::uint32_t> first_;
    std::vector<const std::string*> headwords_;
};

}  // namespace

// Counts the senses a headword has had in the lines directly before, so its records must stand
// together. Three records with 2, 1 and 4 senses get 0, 2 and 3.
std::vector<std::uint32_t> earlier_senses(const std::vector<Line>& lines)
{
    std::vector<std::uint32_t> earlier(lines.size(), 0);
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].czech == lines[i - 1].czech && lines[i].headword == lines[i - 1].headword)
            earlier[i] = earlier[i - 1] + static_cast<std::uint32_t>(senses_of(lines[i - 1].english).size());
    return earlier;
}

namespace {

// The headword among those that fold alike that form is a form of, else
// the first.
using FormPairs = std::vector<std::pair<std::string_view, std::string_view>>;  // sorted

const std::string& headword_of(std::span<const std::string* const> headwords, const std::string& form,
                               const FormPairs& forms)
{
    // With one headword there is nothing to choose and the search is saved. The span must not be
    // empty, since front() is the fallback.
    if (headwords.size() > 1)
        for (const std::string* headword : headwords)
            if (std::binary_search(forms.begin(), forms.end(), std::pair<std::string_view, std::string_view>(form, *headword)))
                return *headword;
    return *headwords.front();
}

}  // namespace

EnglishData english_data(const std::vector<Line>& lines, const std::vector<FormOf>& forms)
{
    HeadwordsByCzech by_czech(lines);
    // Holds views into forms rather than copies, and is sorted because headword_of searches it by
    // halves.
    FormPairs form_of;
    form_of.reserve(forms.size());
    for (const FormOf& f : forms)
        form_of.emplace_back(f.form, f.headword);
    std::sort(form_of.begin(), form_of.end());
    std::unordered_map<std::string, std::uint32_t> pointers_to;
    EnglishData data;
    data.pieces.reserve(lines.size());
    for (const Line& line : lines) {
        std::vector<SpelledPiece> pieces = note_pieces(line.english, line.notes);
        for (const Pointer& p : pointers_in(line.english)) {
            std::string_view folded = std::string_view(line.english).substr(p.headword, p.close - p.headword);
            std::span<const std::string* const> headwords = by_czech.of(lowered(folded));
            if (headwords.empty())
                continue;
            const std::string& headword = headword_of(headwords, lower_utf8(line.headword), form_of);
            // A piece takes the place of the folded text at its offset, so a headword that does
            // not fold to exactly that text is left out, and adds no weight either.
            if (!folds_to(headword, folded))
                continue;
            ++pointers_to[headword];
            pieces.push_back({p.headword, headword});
        }
        // Notes and pointers were gathered separately but are written in the order of the text; at
        // one offset the note stays first.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const SpelledPiece& a, const SpelledPiece& b) { return a.offset < b.offset; });
        std::string text;
        for (const SpelledPiece& piece : pieces)
            append_spelled_piece(text, piece);
        // Pushed even when empty, to keep the pieces in step with the lines.
        data.pieces.push_back(std::move(text));
    }
    data.weights.reserve(lines.size());
    // Needs a second pass, as a pointer in any line may add to the count of a headword met
    // earlier.
    for (const Line& line : lines) {
        auto at = pointers_to.find(line.headword);
        // A headword of our own list is the commoner against FreeDict's alone
        // (sůl before slánka for "salt"), as if one more form pointed to it.
        std::uint32_t pointers = at == pointers_to.end() ? 0 : at->second;
        data.weights.push_back(pointers + (line.listed ? 1 : 0));
    }
    data.earlier = earlier_senses(lines);
    return data;
}

namespace {

// A table of lines sorted by their keys, in blocks of about a page each,
// read together.
struct LinesTable {
    static constexpr std::size_t block = 4096;
    std::string offsets;
    std::string keys;
    std::string text;
    std::uint32_t blocks = 0;

    void add(std::string_view key, std::string_view rest)
    {
        // A block is closed only once it has reached its size, so no line is split and a block may
        // run over: lines of 4090 and 20 bytes share one, and the next starts at 4110. Only each
        // block's first key goes into keys, so callers must add lines in sorted order.
        if (blocks == 0 || text.size() - block_start >= block) {
            block_start = text.size();
            append_u32(offsets, static_cast<std::uint32_t>(block_start));
            keys += key;
            keys += '\n';
            ++blocks;
        }
        text += key;
        text += rest;
        text += '\n';
    }

    // To be called after the last add, when the sizes are final.
    void append_numbers(std::string& head)
    {
        append_u32(head, blocks);
        append_u32(head, static_cast<std::uint32_t>(keys.size()));
        append_u32(head, static_cast<std::uint32_t>(text.size()));
    }

    std::size_t block_start = 0;
};

}  // namespace

PendingFile write_english_file(const std::string& path, const EnglishData& data, const DictionaryIdentity& dictionary)
{
    std::string numbers;
    std::string text;
    // Three numbers a line: where its pieces start, its weight and its earlier senses. Where
    // pieces or earlier is shorter than weights, the line gets an empty text or 0.
    for (std::size_t i = 0; i < data.weights.size(); ++i) {
        append_u32(numbers, static_cast<std::uint32_t>(text.size()));
        append_u32(numbers, data.weights[i]);
        append_u32(numbers, i < data.earlier.size() ? data.earlier[i] : 0);
        if (i < data.pieces.size())
            text += data.pieces[i];
    }
    // A closing offset, so that the last line's text also ends where a next one would start.
    append_u32(numbers, static_cast<std::uint32_t>(text.size()));
    LinesTable forms;
    for (std::size_t i = 0; i < data.forms.size();) {
        std::string words;
        std::size_t j = i;
        // Gathers the words of one form into a single line, form, tab, word, tab, word. Equal
        // forms must stand together, or the form would get several lines.
        for (; j < data.forms.size() && data.forms[j].form == data.forms[i].form; ++j)
            words += '\t' + data.forms[j].word;
        forms.add(data.forms[i].form, words);
        i = j;
    }
    // Ends the last block; it is not counted in blocks, so the table has one offset more than that
    // number.
    append_u32(forms.offsets, static_cast<std::uint32_t>(forms.text.size()));
    LinesTable parts;
    for (const EnglishPart& p : data.parts)
        parts.add(p.word, p.verb ? "\tv" : "\tn");
    append_u32(parts.offsets, static_cast<std::uint32_t>(parts.text.size()));
    std::string head;
    append_u32(head, static_cast<std::uint32_t>(data.weights.size()));
    append_u32(head, static_cast<std::uint32_t>(text.size()));
    forms.append_numbers(head);
    parts.append_numbers(head);
    return PendingFile(path, [&](std::FILE* out) {
        std::string header = side_file_header(english_kind, dictionary);
        // The order is part of the format: the sizes in head come before the parts they measure.
        for (const std::string* part : {&header, &head, &numbers, &text, &forms.offsets, &forms.keys, &forms.text,
                                        &parts.offsets, &parts.keys, &parts.text})
            std::fwrite(part->data(), 1, part->size(), out);
    });
}

}  // namespace vt::mkdic
