// The forms file: its lines are made twice, once for the table of samples
// that stands before them and once to write them, rather than held whole.
#include "mkdic/side_files_writer.h"

namespace vt::mkdic {

namespace {

// Each line of the table's forms file, with its newline, to sink.
template <typename Sink>
void each_forms_line(const std::vector<FormOf>& table, const HeadwordPlaces& places, Sink&& sink)
{
    std::vector<FormEntry> entries;
    std::string line;
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto at = places.find(table[i].headword);
        entries.push_back({table[i].form, table[i].headword, at == places.end() ? RecordsAt{} : at->second,
                           table[i].negated, table[i].derivation});
        if (i + 1 < table.size() && table[i + 1].folded == table[i].folded)
            continue;
        line.clear();
        append_forms_line(line, table[i].folded, entries);
        entries.clear();
        if (!line.empty())
            sink(std::string_view(line));
    }
}

void write_text(std::FILE* out, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

PendingFile write_forms_file(const std::string& path, const std::vector<FormOf>& table, const HeadwordPlaces& places,
                             const DictionaryIdentity& dictionary, std::size_t block_size)
{
    return PendingFile(path, [&, block_size](std::FILE* out) {
        FormsSampler sampler(block_size);
        each_forms_line(table, places, [&](std::string_view line) { sampler.add(line); });
        std::string text = side_file_header(forms_kind, dictionary) + sampler.section();
        each_forms_line(table, places, [&](std::string_view line) {
            text += line;
            if (text.size() > (1 << 16)) {
                write_text(out, text);
                text.clear();
            }
        });
        write_text(out, text);
    });
}

}  // namespace vt::mkdic
