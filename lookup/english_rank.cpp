#include "lookup/english_rank.h"

#include <string_view>

namespace vt::lookup {

EnglishRank english_rank(const WordPlace& place, const char* record, std::uint32_t weight)
{
    std::string_view form = record;
    std::size_t colon = form.find(':');
    std::string_view czech = form.substr(0, colon);
    std::string_view english = colon == std::string_view::npos ? std::string_view() : form.substr(colon);
    return {place, czech.find(' ') != std::string_view::npos, weight, english.find("(pf.)") != std::string_view::npos};
}

}  // namespace vt::lookup
