/*
 * Merges one set of entries into another in place, matching them by headword key. The incoming
 * list is first joined to one entry a headword, so each of its headwords is looked up once and
 * counted once, as led or as added. Senses are compared by key but stay in their own wording.
 */
#include "mkdic/source_first.h"

#include "mkdic/headword.h"
#include "mkdic/rendering.h"
#include "mkdic/spelled_notes.h"
#include "mkdic/utf8.h"
#include "platform/charset.h"

#include <algorithm>
#include <unordered_map>

namespace vt::mkdic {

std::string sense_key(std::string_view sense)
{
    std::string key = rendering(sense);
    // The blank is part of the test: "to be" becomes "be", while "today" stays whole.
    if (key.starts_with("to "))
        key.erase(0, 3);
    return key;
}

namespace {

bool in_small_letters(const std::string& word)
{
    return lower_utf8(word) == word;
}

std::string key_of(const Entry& entry)
{
    return headword_key(decode_utf8(entry.headword).value_or(U""));
}

// The list's senses, then each of FreeDict's that the list does not give.
std::vector<std::string> led_by(const std::vector<std::string>& first, const std::vector<std::string>& rest)
{
    std::vector<std::string> senses = first;
    // Keys come from first alone, so senses of rest are not checked against each other. With "be"
    // in first, rest's "to be" is dropped.
    std::vector<std::string> given;
    for (const std::string& sense : first)
        given.push_back(sense_key(sense));
    for (const std::string& sense : rest)
        if (std::find(given.begin(), given.end(), sense_key(sense)) == given.end())
            senses.push_back(sense);
    return senses;
}

// The list's entries, those of one headword made one, in the list's order.
std::vector<Entry> one_per_headword(const std::vector<Entry>& list)
{
    std::vector<Entry> joined;
    std::unordered_map<std::string, std::size_t> by_headword;
    for (const Entry& listed : list) {
        // The size before the push is the place the new entry will take. Places stay right as
        // joined grows, where pointers would not.
        auto [at, added] = by_headword.try_emplace(key_of(listed), joined.size());
        if (added) {
            joined.push_back(listed);
        } else {
            joined[at->second].senses = led_by(joined[at->second].senses, listed.senses);
            joined[at->second].given += listed.given;
            add_notes(joined[at->second].notes, listed.notes);
        }
    }
    return joined;
}

}  // namespace

void lead_with_source_list(std::vector<Entry>& entries, const std::vector<Entry>& list,
                           SourceFirstCounts& counts)
{
    std::unordered_map<std::string, std::size_t> by_headword;
    // Where two entries share a key, emplace keeps the earlier place, so that one takes the list's
    // senses.
    for (std::size_t i = 0; i < entries.size(); ++i)
        by_headword.emplace(key_of(entries[i]), i);
    for (Entry& listed : one_per_headword(list)) {
        auto at = by_headword.find(key_of(listed));
        if (at == by_headword.end()) {
            // by_headword need not learn of this entry: the joined list holds each key once, so no
            // later one looks for it.
            entries.push_back(std::move(listed));
            ++counts.added;
            continue;
        }
        Entry& entry = entries[at->second];
        // The list's common word keeps its small letter where FreeDict has
        // only the name (slunce, not Slunce).
        if (in_small_letters(listed.headword) && !in_small_letters(entry.headword)) {
            entry.headword = listed.headword;
            entry.czech = listed.czech;
        }
        entry.senses = led_by(listed.senses, entry.senses);
        entry.given += listed.given;
        add_notes(entry.notes, listed.notes);
        entry.listed = true;
        ++counts.led;
    }
}

}  // namespace vt::mkdic
