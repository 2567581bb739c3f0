// A source list of any bytes through the compiler: either the reader names
// the line it refuses, or every entry is laid out into records that keep
// each of its words, the dictionary written from them reads back as laid
// out, and the lint finds no fault in it.
#include "tests/fuzz/fuzz_support.h"

#include "platform/file.h"
#include "mkdic/dictionary_writer.h"
#include "mkdic/lint.h"
#include "mkdic/record_layout.h"
#include "mkdic/tsv_source.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace vt;
using namespace vt::mkdic;
using vt::fuzz::require;

namespace {

// The words of a text, its separators and the continuation marks left out.
std::vector<std::string> words_of(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == ';') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

std::string without_marks(std::string text)
{
    for (std::size_t at; (at = text.find(continued)) != std::string::npos;)
        text.erase(at, std::string_view(continued).size());
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TextCounts text;
    std::vector<Entry> entries;
    try {
        entries = read_source_list(in, text);
    } catch (const SourceError& e) {
        require(e.line() >= 1, "a refused line is named by its number");
        return 0;
    }
    if (entries.empty())
        return 0;

    LayoutCounts counts;
    std::vector<Line> lines;
    std::map<std::string, std::string> english_of;  // every record's English for a Czech part
    for (const Entry& entry : entries) {
        require(!entry.czech.empty() && !entry.senses.empty(), "an entry has a Czech part and a sense");
        for (Line& line : lay_out(entry, counts)) {
            require(line.czech.size() + 2 + line.english.size() <= hit_width, "a record fits the screen");
            english_of[line.czech] += without_marks(line.english) + " ";
            lines.push_back(std::move(line));
        }
    }
    // A word too long for a piece of a broken sense, with "..." on both its
    // sides and the "; " that may begin it, may be broken inside; every
    // other word stands whole.
    for (const Entry& entry : entries) {
        std::string czech = cut_at_word(entry.czech, czech_limit);
        const std::string& english = english_of[czech];
        std::size_t piece_room = hit_width - czech.size() - 4 - 2 * std::string_view(continued).size();
        for (const std::string& sense : entry.senses)
            for (const std::string& word : words_of(sense)) {
                bool found = word.size() > piece_room || english.find(without_marks(word)) != std::string::npos;
                if (!found)
                    std::fprintf(stderr, "\"%s\" of \"%s\" is not in \"%s\"\n", word.c_str(), sense.c_str(),
                                 english.c_str());
                require(found, "every word of a sense is in the records");
            }
    }

    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::get();
    std::string path = folder.path() + "/fuzz.dic";
    Report report;
    Progress quiet(nullptr);
    try {
        write_dictionary(lines, path, report, quiet);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        require(false, "an accepted source list compiles: each record reads back as laid out");
    }
    static Files files(folder.fd());
    File* file = files.fopen("fuzz.dic", "rb");
    require(file != nullptr, "the written dictionary opens");
    LintResult lint = check_dictionary(*file);
    files.fclose(file);
    require(lint.faults == 0, "the lint finds no fault in a compiled dictionary");
    require(lint.records == static_cast<long>(lines.size()), "the lint counts every record written");
    return 0;
}
