/*
 * Finds senses whose closing note refers to another headword, and lists which headword points
 * where. pointed_forms splits the English part of a record into senses and hands them to
 * pointer_of, which gives back a lowered search word or nothing. Repeats are dropped by looking
 * back over the newest results, so the records of one headword must arrive side by side.
 */
#include "mkdic/pointed_forms.h"

#include "mkdic/rendering.h"

#include <algorithm>

namespace vt::mkdic {

namespace {

bool pointer_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
}

// What a learner's dictionary writes before "of" and a headword: a case,
// number, gender or tense ending in a dot (acc., past, masc.), or a word
// that names the form (form, imperative, variant).
bool grammar_before(std::string_view labels)
{
    // The blank put before the word keeps a longer one, such as "platform", from passing as
    // "form".
    for (std::string_view word : {"form", "imperative", "variant"})
        if (labels == word || labels.ends_with(" " + std::string(word)))
            return true;
    return labels.ends_with('.');
}

}  // namespace

std::optional<std::string> pointer_of(std::string_view sense)
{
    if (!sense.ends_with(')'))
        return std::nullopt;
    std::size_t open = sense.rfind('(');
    if (open == std::string_view::npos)
        return std::nullopt;
    // Both brackets are left out. In "river (acc. of reka)" open is 6 and the size 20, so the note
    // is the 12 characters "acc. of reka"; " of " stands at 4 there, and the target starts at 8.
    std::string_view note = sense.substr(open + 1, sense.size() - open - 2);
    std::size_t word = std::string_view::npos;
    if (note.starts_with("see "))
        word = 4;
    else if (std::size_t see = note.rfind("; see "); see != std::string_view::npos)
        word = see + 6;
    else if (std::size_t of = note.rfind(" of "); of != std::string_view::npos && grammar_before(note.substr(0, of)))
        word = of + 4;
    // A note of just "see " gives word 4 and size 4. Stopping here keeps target from being empty,
    // which front() and back() below rely on.
    if (word == std::string_view::npos || word >= note.size())
        return std::nullopt;
    std::string target(note.substr(word));
    if (!std::all_of(target.begin(), target.end(), pointer_letter) || target.front() == ' ' ||
        target.back() == ' ')
        return std::nullopt;
    std::transform(target.begin(), target.end(), target.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return target;
}

std::vector<PointedForm> pointed_forms(const std::vector<Line>& lines)
{
    std::vector<PointedForm> pointed;
    for (const Line& line : lines) {
        if (line.headword.empty())
            continue;
        for (std::string_view sense : senses_of(line.english)) {
            std::optional<std::string> target = pointer_of(sense);
            if (!target)
                continue;
            // A headword's records stand together.
            bool known = false;
            for (auto q = pointed.rbegin(); q != pointed.rend() && q->headword == line.headword && !known; ++q)
                known = q->points_to == *target;
            if (!known)
                pointed.push_back({line.headword, std::move(*target)});
        }
    }
    return pointed;
}

}  // namespace vt::mkdic
