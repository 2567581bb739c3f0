// The full dictionary with the source list's entries in it. The source list
// is our own and gives each headword's everyday sense first, so where it has
// a headword that FreeDict has too, its senses lead, in its order, and
// FreeDict's follow without those the list already gives. Its other
// headwords are added as the list writes them.
#pragma once

#include "mkdic/entry.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt::mkdic {

struct SourceFirstCounts {
    long led = 0;    // headwords whose senses lead with the list's
    long added = 0;  // headwords that only the list has
};

// The sense's English as a reader takes it, for telling whether the list
// and FreeDict give the same: its rendering, without a leading "to " ("to
// be" is "be").
std::string sense_key(std::string_view sense);

void lead_with_source_list(std::vector<Entry>& entries, const std::vector<Entry>& list,
                           SourceFirstCounts& counts);

}  // namespace vt::mkdic
