/*
 * Writes the files that accompany a dictionary: accents, index, English and, when wanted,
 * inflected forms. write_side_files runs the steps in order and gathers pending files and stale
 * names in one set, while filling the report. The dictionary file must already be written, since
 * record offsets are read back from it. Spellings and headwords are passed around as views into
 * lines, which therefore must stay unchanged throughout. The forms table is built before the
 * English file, which draws on it as well.
 */
#include "mkdic/side_files_writer.h"

#include "dictionary/record_place.h"
#include "platform/file.h"
#include "platform/program_files.h"
#include "mkdic/derived_words.h"
#include "mkdic/english_file_writer.h"
#include "mkdic/english_parts.h"
#include "mkdic/index_writer.h"
#include "platform/charset.h"
#include "mkdic/input_file.h"
#include "mkdic/output_file.h"
#include "mkdic/pointed_forms.h"
#include "mkdic/tsv_source.h"
#include "mkdic/utf8.h"


#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

namespace vt::mkdic {

namespace {

// The spelling worth showing in place of the record's Czech part.
std::string_view spelled(const Line& line)
{
    // An empty result means the record's own Czech part will do. A headword is worth keeping only
    // if it differs from that part and yet folds to exactly it; one whose Czech part was cut short
    // fails this test.
    std::optional<std::u32string> headword = decode_utf8(line.headword);
    // Readers show it as it stands, so it must be printable UTF-8.
    if (!headword || line.headword == line.czech || keyboard_folded(*headword) != line.czech ||
        !printable_utf8(line.headword))
        return {};
    return line.headword;
}

void write_text(std::FILE* out, const std::string& text)
{
    // The length comes from size(), so a zero byte inside text is written like any other.
    std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

PendingFile write_accents_file(const std::string& path, const std::vector<std::string_view>& spellings,
                               const DictionaryIdentity& dictionary)
{
    return PendingFile(path, [&](std::FILE* out) {
        write_text(out, side_file_header(accents_kind, dictionary));
        write_text(out, accents_body(spellings));
    });
}

HeadwordPlaces headword_places(const std::vector<Line>& lines, const std::string& path)
{
    // The nth offset belongs to the nth line, so lines must be in the order in which the file
    // holds its records.
    std::vector<long long> offsets = record_offsets(read_input(path));
    HeadwordPlaces places;
    // try_emplace leaves an existing key alone, so a headword with records at places 5, 6 and 7
    // keeps place 5.
    for (std::size_t place = 0; place < lines.size() && place < offsets.size(); ++place)
        places.try_emplace(lines[place].headword, RecordsAt{static_cast<std::int32_t>(place), offsets[place]});
    return places;
}

namespace {

std::unique_ptr<HunspellDictionary> hunspell_source(const FormsSources& sources)
{
    if (sources.hunspell.empty())
        return nullptr;
    // With an error code, exists() reports a failed check as false instead of throwing.
    std::error_code ignored;
    std::string affixes = sources.hunspell + "/" + czech_hunspell_name + ".aff";
    // Only a folder that was not asked for may be missing quietly. One that was given goes on to
    // read_hunspell even without the .aff file, so that the failure is reported.
    if (!sources.hunspell_given && !std::filesystem::exists(affixes, ignored))
        return nullptr;
    try {
        return std::make_unique<HunspellDictionary>(read_hunspell(sources.hunspell));
    } catch (const HunspellError& e) {
        throw std::runtime_error(std::string("hunspell: ") + e.what());
    }
}

// hunspell's English word list beside the Czech one, when it is there: the
// English forms are a help, never a need.
std::unique_ptr<HunspellDictionary> english_hunspell(const FormsSources& sources)
{
    std::error_code ignored;
    if (sources.hunspell.empty() ||
        !std::filesystem::exists(sources.hunspell + "/" + english_hunspell_name + ".aff", ignored))
        return nullptr;
    // Once the .aff file is there, a failure to read the word list stops the run, as it does for
    // the Czech one.
    try {
        return std::make_unique<HunspellDictionary>(read_hunspell(sources.hunspell, english_hunspell_name));
    } catch (const HunspellError& e) {
        throw std::runtime_error(std::string("hunspell: ") + e.what());
    }
}

PendingFile write_english(const std::string& path, const std::vector<Line>& lines, const std::vector<FormOf>& table,
                          const FormsSources& sources, const DictionaryIdentity& identity)
{
    // table is empty when no forms were wanted; the English file is written all the same.
    EnglishData data = english_data(lines, table);
    std::unique_ptr<HunspellDictionary> english = english_hunspell(sources);
    data.forms = english_forms(lines, english.get());
    data.parts = read_english_parts(sources.wordnet);
    return write_english_file(path, data, identity);
}

// The given list, or the one in the current folder or the data folder.
// Empty text when none is given and none is found.
std::string irregular_text(const FormsSources& sources, std::string& name)
{
    if (!sources.irregular.empty()) {
        // name is set before reading, and is what the caller puts in front of a parse error and
        // into the report. When no list is found it stays as it came, empty.
        name = sources.irregular;
        return read_input(name);
    }
    Files files = program_files();
    File* file = files.fopen(irregular_forms_name, "rb");
    if (file == nullptr)
        return {};
    name = irregular_forms_name;
    std::string text;
    for (int c; (c = file->getc()) != file_eof;)
        text += static_cast<char>(c);
    files.fclose(file);
    return text;
}

std::vector<IrregularForms> irregular_source(const FormsSources& sources, std::string& name)
{
    std::istringstream in(irregular_text(sources, name));
    try {
        return read_irregular_forms(in);
    } catch (const SourceError& e) {
        // Gives the message as name:line: text, in the type that write_side_files promises to
        // throw.
        throw std::runtime_error(name + ":" + std::to_string(e.line()) + ": " + e.what());
    }
}

}  // namespace

SideFileSet write_side_files(const std::vector<Line>& lines, const std::string& output,
                             const std::string& dictionary_file, const DictionaryIdentity& identity,
                             const FormsSources& sources, Report& report)
{
    SideFileSet set;
    std::vector<std::string_view> spellings;
    spellings.reserve(lines.size());
    for (const Line& line : lines) {
        // Every line adds a spelling, even an empty one, so that the place in spellings is the
        // record's place in the file.
        spellings.push_back(spelled(line));
        report.accented += spellings.back().empty() ? 0 : 1;
    }
    set.files.push_back(write_accents_file(side_file_name(output, accents_extension), spellings, identity));
    std::string index_path = side_file_name(output, index_extension);
    if (std::optional<PendingFile> index = write_index_file(index_path, dictionary_file, spellings, identity))
        set.files.push_back(std::move(*index));
    else
        set.stale.push_back(index_path);  // one left from an earlier run would mislead
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<std::string_view>().swap(spellings);  // not held while the forms are made

    std::string english_path = side_file_name(output, english_extension);
    std::string forms_path = side_file_name(output, forms_extension);
    if (!sources.wanted) {
        set.files.push_back(write_english(english_path, lines, {}, sources, identity));
        // A forms file left from an earlier run names another dictionary.
        set.stale.push_back(forms_path);
        // Returning here leaves report.forms at -1, which stands for no forms file.
        return set;
    }
    std::unique_ptr<HunspellDictionary> hunspell = hunspell_source(sources);
    std::string irregular_name;
    std::vector<IrregularForms> irregular = irregular_source(sources, irregular_name);
    std::vector<std::string_view> headwords;  // the lines' own: a million copies would cost the peak
    // Comparing with the last one added is enough to drop the repeats of an entry split over
    // several records, as these are neighbours. Lines without a headword have nothing to look up.
    for (const Line& line : lines)
        if (!line.headword.empty() && (headwords.empty() || headwords.back() != line.headword))
            headwords.push_back(line.headword);
    std::vector<FormOf> table =
        forms_table(headwords, hunspell.get(), irregular, pointed_forms(lines), verb_headwords(lines));
    // Must come before the reset below, since it tests whether hunspell was loaded.
    report.forms_hunspell = hunspell ? sources.hunspell : "";
    // What the table was made of is let go before the files are written.
    hunspell.reset();
    std::vector<std::string_view>().swap(headwords);
    // Forms lead to records by place and offset, so these are taken from dictionary_file, where
    // the records stand now, and not from output.
    set.files.push_back(write_forms_file(forms_path, table, headword_places(lines, dictionary_file), identity));
    set.files.push_back(write_english(english_path, lines, table, sources, identity));

    std::set<std::string_view> heads;
    // The set counts a headword once however many forms lead to it.
    for (const FormOf& f : table)
        heads.insert(f.headword);
    report.forms_path = forms_path;
    report.forms = 0;
    // Counts the rows where folded changes, so equal forms must be neighbours in table: rows
    // folded as a, a, b count 2.
    for (std::size_t i = 0; i < table.size(); ++i)
        report.forms += i == 0 || table[i].folded != table[i - 1].folded ? 1 : 0;
    report.form_headwords = static_cast<long>(heads.size());
    report.forms_irregular = irregular_name;
    return set;
}

}  // namespace vt::mkdic
