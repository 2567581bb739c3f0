/*
 * Adds up WordNet's tag counts for each word in two sums, verb and everything else, and reports
 * which is larger. The text is scanned line by line, and the ordered map that holds the sums gives
 * the result its order.
 */
#include "mkdic/english_parts.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace vt::mkdic {

namespace {

struct Counts {
    long verb = 0;
    long other = 0;
};

// The count at the end of a cntlist line, after the sense key and number.
bool read_count(std::string_view rest, long& count)
{
    // Only what follows the last space counts: " 1 12" gives 12. The number must fill the rest of
    // the line, so 12x fails, as does one too large for a long.
    std::size_t space = rest.rfind(' ');
    if (space == std::string_view::npos)
        return false;
    std::string_view digits = rest.substr(space + 1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    return error == std::errc() && end == digits.data() + digits.size() && count >= 0;
}

}  // namespace

std::vector<EnglishPart> english_parts(std::string_view cntlist)
{
    std::map<std::string, Counts, std::less<>> counts;
    std::size_t start = 0;
    while (start < cntlist.size()) {
        std::size_t end = cntlist.find('\n', start);
        if (end == std::string_view::npos)
            end = cntlist.size();
        std::string_view line = cntlist.substr(start, end - start);
        // Moved on before the checks, so that a skipped line cannot stall the loop.
        start = end + 1;
        std::size_t percent = line.find('%');
        std::size_t space = line.find(' ');
        long count = 0;
        // read_count comes last because substr throws on npos; the tests before it also make sure
        // a character follows the %.
        if (percent == 0 || percent == std::string_view::npos || percent + 1 >= line.size() ||
            space == std::string_view::npos || space < percent || !read_count(line.substr(space), count))
            continue;
        std::string_view word = line.substr(0, percent);
        // Leaves out phrases joined by underscores and words with digits or hyphens.
        if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos)
            continue;
        // The part of speech: 1 noun, 2 verb, 3 and 5 adjective, 4 adverb.
        Counts& c = counts[std::string(word)];
        (line[percent + 1] == '2' ? c.verb : c.other) += count;
    }
    std::vector<EnglishPart> parts;
    // 12 as a noun and 5 as a verb gives verb = false; 12 and 0, or 5 and 5, give no entry.
    for (const auto& [word, c] : counts)
        if (c.verb > 0 && c.other > 0 && c.verb != c.other)
            parts.push_back({word, c.verb > c.other});
    return parts;
}

std::vector<EnglishPart> read_english_parts(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return english_parts(text.str());
}

}  // namespace vt::mkdic
