// Whether an English word is more often a verb than anything else, from
// WordNet's counts of how often each of its senses was tagged in a corpus
// (cntlist.rev, Debian's wordnet-base): "fish" is mostly the animal, "walk"
// mostly the verb. verbatrove-lookup -w puts a "to fish" sense after a bare
// "fish" by it. Read at build time; only the words' verdicts are written out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

struct EnglishPart {
    std::string word;   // lowered ASCII
    bool verb;          // more often a verb than anything else
    bool operator==(const EnglishPart&) const = default;
};

// The words (lowered ASCII letters) that cntlist's lines ("fish%1:05:00:: 1
// 12": the sense key, whose part of speech follows the %, the sense's
// number and its count) tag both as a verb and as something else, with
// which they are more often, sorted by word; a tie says nothing. Lines it
// cannot read are passed over.
std::vector<EnglishPart> english_parts(std::string_view cntlist);

// english_parts of the file at path; none where it cannot be read.
std::vector<EnglishPart> read_english_parts(const std::string& path);

}  // namespace vt::mkdic
