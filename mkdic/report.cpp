/*
 * Prints the closing summary of a run as plain lines, the record count first and the lint warnings
 * last. It computes little itself: the counts arrive in Report, and a negative one marks a step
 * that did not run, whose line is then left out.
 */
#include "mkdic/report.h"

#include "mkdic/record_layout.h"

namespace vt::mkdic {

void print_report(std::FILE* out, const std::string& output, const Report& r)
{
    std::fprintf(out, "%s: %ld records from %ld entries\n", output.c_str(), r.records, r.entries);
    std::fprintf(out, "  split: %ld entries into more than one record\n", r.split_entries);
    std::fprintf(out, "  broken: %ld senses too long for one record, continued in the next\n", r.broken_senses);
    std::fprintf(out, "  cut: %ld Czech parts cut at a word boundary\n", r.cuts);
    std::fprintf(out, "  apart: %ld Czech parts stand for more than one headword, which differ by accents\n", r.shared_czech);
    std::fprintf(out, "  unmappable characters written as '?': %ld\n", r.unmappable);
    // Zero still prints, so a step that ran and found nothing can be told from one that did not
    // run.
    if (r.without_czech >= 0)
        std::fprintf(out, "  FreeDict entries without a Czech word, left out: %ld\n", r.without_czech);
    if (r.merged >= 0)
        std::fprintf(out, "  merged: %ld senses into one with the same English for the same Czech word\n", r.merged);
    if (r.ordered >= 0)
        std::fprintf(out, "  order: %ld headwords with more than one sense, the most central first\n", r.ordered);
    if (r.list_led >= 0)
        std::fprintf(out, "  source list: %ld headwords led by its senses, in its order; %ld added that FreeDict lacks\n",
                     r.list_led, r.list_added);
    // The saving is derived here: 1000 bytes without codes and 700 written give 300 saved.
    std::fprintf(out, "  bytes: %ld written, %ld without codes (%ld saved by the codes); a greedy pass would write %ld\n",
                 r.shortest_bytes, r.plain_bytes, r.plain_bytes - r.shortest_bytes, r.greedy_bytes);
    std::fprintf(out, "  accents: %ld records spelled with accents\n", r.accented);
    if (r.forms >= 0) {
        // Both source names may be empty, and the text then reads "no hunspell list, no irregular
        // list"; with both present it reads "hunspell in", the folder, "and" and the list.
        std::string from = r.forms_hunspell.empty() ? "no hunspell list" : "hunspell in " + r.forms_hunspell;
        from += r.forms_irregular.empty() ? ", no irregular list" : " and " + r.forms_irregular;
        std::fprintf(out, "  forms: %ld forms of %ld headwords in %s (%s)\n", r.forms, r.form_headwords,
                     r.forms_path.c_str(), from.c_str());
    }
    std::fprintf(out, "  lint: %ld records wider than %zu columns, %ld giving a sense twice, %ld with a letter no typed word finds\n",
                 r.lint.wide, hit_width, r.lint.repeated, r.lint.untypable);
}

}  // namespace vt::mkdic
