#include "dictionary/summary.h"

#include <cstdio>

namespace vt {

std::string summary_text(const LookupCounts& counts, const char* word)
{
    // Room for the longest word the prompt keeps and any count.
    char text[160];
    if (counts.hits > 0)
        std::snprintf(text, sizeof text, "%d hits found in Czech dictionary", static_cast<int>(counts.hits));
    else
        std::snprintf(text, sizeof text, "No hit(s) found for %s in %d records", word,
                      static_cast<int>(counts.totrecs));
    return text;
}

}  // namespace vt
