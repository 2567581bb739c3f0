// What a compiler run did, as the report at its end gives it.
#pragma once

#include "mkdic/lint.h"

#include <cstdio>
#include <string>

namespace vt::mkdic {

struct Report {
    long entries = 0;
    long records = 0;
    long split_entries = 0;
    long broken_senses = 0;
    long cuts = 0;
    long shared_czech = 0;      // Czech parts shown for headwords that differ by accents
    long unmappable = 0;
    long without_czech = -1;    // FreeDict entries left out; -1 when not read
    long merged = -1;           // FreeDict senses merged; -1 when not read
    long ordered = -1;          // FreeDict headwords with senses put in order; -1 when not read
    long list_led = -1;         // FreeDict headwords led by the source list's senses; -1 without a list
    long list_added = 0;        // headwords only the source list has
    long plain_bytes = 0;       // the file written without the codes
    long shortest_bytes = 0;    // as written
    long greedy_bytes = 0;      // had each line taken the longest code at each place
    long accented = 0;          // records whose Czech is spelled with accents in the .acc file
    long forms = -1;            // folded forms in the .frm file; -1 when none was written
    long form_headwords = 0;    // headwords those forms lead to
    std::string forms_path;
    std::string forms_hunspell;   // the hunspell folder read, empty when none
    std::string forms_irregular;  // the irregular list read, empty when none was found
    WarningCounts lint;         // what the lint warns of in the written file
};

void print_report(std::FILE* out, const std::string& output, const Report& report);

}  // namespace vt::mkdic
