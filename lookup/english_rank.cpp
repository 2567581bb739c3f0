#include "lookup/english_rank.h"

#include <string_view>
#include <tuple>

namespace vt::lookup {

namespace {

// Ordered as operator< says; smaller is better.
auto key_of(const EnglishRank& r)
{
    bool in_longer = r.place.fit > WordFit::noted_sense;
    return std::tuple(r.place.form_of, in_longer, r.phrase, r.place.fit, r.place.sense != 1,
                      -static_cast<long long>(r.weight), r.perfective, r.place.sense);
}

}  // namespace

bool operator<(const EnglishRank& a, const EnglishRank& b)
{
    return key_of(a) < key_of(b);
}

EnglishRank english_rank(const WordPlace& place, const char* record, std::uint32_t weight)
{
    std::string_view form = record;
    std::size_t colon = form.find(':');
    std::string_view czech = form.substr(0, colon);
    std::string_view english = colon == std::string_view::npos ? std::string_view() : form.substr(colon);
    return {place, czech.find(' ') != std::string_view::npos, weight, english.find("(pf.") != std::string_view::npos};
}

}  // namespace vt::lookup
