#include "mkdic/english_file_writer.h"

#include "dictionary/pointer.h"
#include "mkdic/output_file.h"
#include "platform/charset.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace vt::mkdic {

namespace {

void append_u32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Each folded Czech part's headwords, the one with the most records first.
std::unordered_map<std::string, std::vector<std::string>> headwords_by_czech(const std::vector<Line>& lines)
{
    std::map<std::pair<std::string, std::string>, long> records;
    for (const Line& line : lines)
        ++records[{lowered(line.czech), line.headword}];
    std::unordered_map<std::string, std::vector<std::pair<long, std::string>>> ranked;
    for (const auto& [key, count] : records)
        ranked[key.first].push_back({-count, key.second});
    std::unordered_map<std::string, std::vector<std::string>> by_czech;
    for (auto& [czech, headwords] : ranked) {
        std::stable_sort(headwords.begin(), headwords.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& h : headwords)
            by_czech[czech].push_back(std::move(h.second));
    }
    return by_czech;
}

}  // namespace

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
const std::string& headword_of(const std::vector<std::string>& headwords, const std::string& form,
                               const std::set<std::pair<std::string, std::string>>& forms)
{
    if (headwords.size() > 1)
        for (const std::string& headword : headwords)
            if (forms.contains({form, headword}))
                return headword;
    return headwords.front();
}

}  // namespace

EnglishData english_data(const std::vector<Line>& lines, const std::vector<FormOf>& forms)
{
    std::unordered_map<std::string, std::vector<std::string>> by_czech = headwords_by_czech(lines);
    std::set<std::pair<std::string, std::string>> form_of;
    for (const FormOf& f : forms)
        form_of.insert({f.form, f.headword});
    std::unordered_map<std::string, std::uint32_t> pointers_to;
    EnglishData data;
    data.pointed.reserve(lines.size());
    for (const Line& line : lines) {
        std::string pointed;
        for (const Pointer& p : pointers_in(line.english)) {
            std::string_view folded = std::string_view(line.english).substr(p.headword, p.close - p.headword);
            auto at = by_czech.find(lowered(folded));
            if (at == by_czech.end())
                continue;
            const std::string& headword = headword_of(at->second, lower_utf8(line.headword), form_of);
            if (!folds_to(headword, folded))
                continue;
            ++pointers_to[headword];
            pointed += (pointed.empty() ? "" : "\t") + headword;
        }
        data.pointed.push_back(std::move(pointed));
    }
    data.weights.reserve(lines.size());
    for (const Line& line : lines) {
        auto at = pointers_to.find(line.headword);
        data.weights.push_back(at == pointers_to.end() ? 0 : at->second);
    }
    data.earlier = earlier_senses(lines);
    return data;
}

PendingFile write_english_file(const std::string& path, const EnglishData& data, const DictionaryIdentity& dictionary)
{
    std::string numbers;
    std::string text;
    append_u32(numbers, static_cast<std::uint32_t>(data.weights.size()));
    for (std::uint32_t weight : data.weights)
        append_u32(numbers, weight);
    for (std::size_t i = 0; i < data.weights.size(); ++i)
        append_u32(numbers, i < data.earlier.size() ? data.earlier[i] : 0);
    for (const std::string& pointed : data.pointed) {
        append_u32(numbers, static_cast<std::uint32_t>(text.size()));
        text += pointed;
    }
    append_u32(numbers, static_cast<std::uint32_t>(text.size()));
    for (std::size_t i = 0; i < data.forms.size(); ++i) {
        const EnglishForm& f = data.forms[i];
        if (i == 0 || f.form != data.forms[i - 1].form)
            text += (i == 0 ? "" : "\n") + f.form;
        text += '\t' + f.word;
    }
    if (!data.forms.empty())
        text += '\n';
    // An empty line ends the forms; a file without it has no parts.
    if (!data.parts.empty())
        text += '\n';
    for (const EnglishPart& p : data.parts)
        text += p.word + (p.verb ? "\tv\n" : "\tn\n");
    return PendingFile(path, [&](std::FILE* out) {
        std::string header = side_file_header(english_kind, dictionary);
        std::fwrite(header.data(), 1, header.size(), out);
        std::fwrite(numbers.data(), 1, numbers.size(), out);
        std::fwrite(text.data(), 1, text.size(), out);
    });
}

}  // namespace vt::mkdic
