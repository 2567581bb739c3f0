/*
 * Turns a record and the place of the English word in it into a rank, and orders ranks through one
 * tuple compared left to right. The first field that differs decides, and false sorts before true.
 */
#include "lookup/english_rank.h"

#include <string_view>
#include <tuple>

namespace vt::lookup {

namespace {

// Ordered as operator< says; smaller is better.
auto key_of(const EnglishRank& r)
{
    bool in_longer = r.place.fit > WordFit::noted_sense;
    // The weight is widened before it is negated: negated as unsigned, 0 would stay 0 and sort
    // ahead of every other weight.
    return std::tuple(r.place.form_of, in_longer, r.via_form, r.phrase, r.place.attributive, r.place.sense != 1,
                      r.place.fit, r.place.marked, r.other_part, -static_cast<long long>(r.weight), r.perfective,
                      r.place.sense);
}

}  // namespace

bool operator<(const EnglishRank& a, const EnglishRank& b)
{
    return key_of(a) < key_of(b);
}

EnglishRank english_rank(const WordPlace& place, const char* record, std::uint32_t weight,
                         std::optional<bool> mainly_verb)
{
    std::string_view form = record;
    std::size_t colon = form.find(':');
    std::string_view czech = form.substr(0, colon);
    std::string_view english = colon == std::string_view::npos ? std::string_view() : form.substr(colon);
    EnglishRank rank;
    rank.place = place;
    // A reflexive verb is one word: ptát se, smát se.
    for (std::string_view reflexive : {" se", " si"})
        if (czech.ends_with(reflexive) && czech.find(' ') == czech.size() - reflexive.size())
            czech.remove_suffix(reflexive.size());
    rank.phrase = czech.find(' ') != std::string_view::npos;
    rank.weight = weight;
    rank.perfective = english.find("(pf.") != std::string_view::npos;
    // Stays false when mainly_verb is empty.
    rank.other_part = mainly_verb && place.verb != *mainly_verb;
    return rank;
}

}  // namespace vt::lookup
