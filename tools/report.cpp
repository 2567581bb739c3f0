/*
 * Writes the counters of one report as plain text to a stream the caller has opened, the output
 * name first.
 */
#include "tools/report.h"

namespace vt::mkdic {

void print_report(std::FILE* out, const std::string& output, const Report& r)
{
    std::fprintf(out, "%s: %ld records from %ld entries\n", output.c_str(), r.records, r.entries);
    std::fprintf(out, "  split: %ld entries into more than one record\n", r.split_entries);
    std::fprintf(out, "  cut: %ld senses or Czech parts cut at a word boundary\n", r.cuts);
    std::fprintf(out, "  unmappable characters written as '?': %ld\n", r.unmappable);
    // A negative count drops this line; zero is still printed.
    if (r.without_czech >= 0)
        std::fprintf(out, "  FreeDict entries without a Czech word, left out: %ld\n", r.without_czech);
    // The saving is worked out here: 1000 plain and 700 shortest bytes print as 300 saved.
    std::fprintf(out, "  bytes: %ld written, %ld without codes (%ld saved by the codes); a greedy pass would write %ld\n",
                 r.shortest_bytes, r.plain_bytes, r.plain_bytes - r.shortest_bytes, r.greedy_bytes);
}

}  // namespace vt::mkdic
