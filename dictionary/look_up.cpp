#include "dictionary/look_up.h"

#include <cstdio>

namespace vt {

namespace {

// Each hit line is a blank and the display form, whose newline ends it.
class HitPrinter final : public HitSink {
public:
    explicit HitPrinter(Console& con) : con_(con) {}
    void hit(const char* record) override { con_.printf(" %s", record); }
    // Hits found early in a long scan show before the next one comes.
    void scanning() override { con_.flush_waiting(); }

private:
    Console& con_;
};

void write_open_error(Console& con)
{
    con.printf("\n Error in opening file\n");
}

}  // namespace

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

File* open_dictionary(Console& con, Files& files)
{
    File* file = open_dictionary(files, dictionary_name);
    if (file == nullptr)
        write_open_error(con);
    return file;
}

LookupCounts look_up(Console& con, Files& files, Record& record, const char* word, int16_t wordlen)
{
    HitPrinter printer(con);
    SearchOutcome outcome = search_dictionary(files, dictionary_name, record, word, wordlen, printer);
    if (outcome.open_error != 0)
        write_open_error(con);
    // Whether or not the file opened, the search ends with exactly one
    // summary line: with no file it counts 0 records.
    con.printf("\n %s", summary_text(outcome.counts, word).c_str());
    return outcome.counts;
}

}  // namespace vt
