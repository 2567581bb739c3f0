/*
 * Writes decoded text with the one-byte codes of the abbreviations table. The shortest form comes
 * from a cost table filled from the end and then walked forward; the greedy form decides at each
 * place without looking ahead. Both throw where a code character would have to stand for itself.
 */
#include "mkdic/line_encoder.h"

#include "dictionary/record.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace vt::mkdic {

namespace {

// Such a character cannot be written plainly, since decoding would expand it.
bool is_code(char c)
{
    return expansion_of(c) != nullptr;
}

bool expands_here(const Abbreviation& a, std::string_view text, std::size_t at)
{
    return text.substr(at).starts_with(a.expansion);
}

[[noreturn]] void cannot_encode(std::string_view decoded, std::size_t at)
{
    throw std::invalid_argument("cannot write '" + std::string(1, decoded[at]) +
                                "' as itself in \"" + std::string(decoded) + "\"");
}

}  // namespace

std::string decoded_line(const Line& line)
{
    return "<" + line.czech + ">" + line.english;
}

std::string encode_shortest(std::string_view decoded)
{
    // cost[i]: the fewest bytes that write decoded from i on; step[i]: the
    // code used there, or 0 for the character itself.
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::size_t n = decoded.size();
    std::vector<std::size_t> cost(n + 1, none);
    std::vector<char> step(n + 1, 0);
    cost[n] = 0;
    // Backwards, so that the cost of every later position is settled. Were "ab" and "bcd" the
    // expansions, "abcd" would cost 2 here, 'a' and a code, where the greedy form takes "ab" first
    // and needs 3.
    for (std::size_t i = n; i-- > 0;) {
        if (!is_code(decoded[i]) && cost[i + 1] != none)
            cost[i] = cost[i + 1] + 1;
        for (const Abbreviation& a : abbreviations) {
            std::size_t end = i + std::strlen(a.expansion);
            // The match comes first, as it proves that end is at most n; the test for none keeps
            // the + 1 from wrapping to 0. On a tie the plain character stays.
            if (expands_here(a, decoded, i) && cost[end] != none && cost[end] + 1 < cost[i]) {
                cost[i] = cost[end] + 1;
                step[i] = a.code;
            }
        }
    }
    std::string out;
    for (std::size_t i = 0; i < n;) {
        if (cost[i] == none)
            cannot_encode(decoded, i);
        if (step[i] == 0) {
            out += decoded[i++];
            continue;
        }
        out += step[i];
        i += std::strlen(expansion_of(step[i]));
    }
    return out;
}

std::string encode_greedy(std::string_view decoded)
{
    std::string out;
    for (std::size_t i = 0; i < decoded.size();) {
        const Abbreviation* best = nullptr;
        // Of equally long expansions the first in the table wins.
        for (const Abbreviation& a : abbreviations)
            if (expands_here(a, decoded, i) &&
                (best == nullptr || std::strlen(a.expansion) > std::strlen(best->expansion)))
                best = &a;
        if (best != nullptr) {
            out += best->code;
            i += std::strlen(best->expansion);
        } else if (is_code(decoded[i])) {
            cannot_encode(decoded, i);
        } else {
            out += decoded[i++];
        }
    }
    return out;
}

}  // namespace vt::mkdic
