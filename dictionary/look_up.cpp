#include "dictionary/look_up.h"

namespace vt {

namespace {

// Each hit line is a blank and the display form, whose newline ends it.
class HitPrinter final : public HitSink {
public:
    explicit HitPrinter(Console& con) : con_(con) {}
    void hit(const char* record) override { con_.printf(" %s", record); }

private:
    Console& con_;
};

}  // namespace

File* open_dictionary(Console& con, Files& files)
{
    File* file = open_dictionary(files, dictionary_name);
    if (file == nullptr)
        con.printf("\n Error in opening file\n");
    return file;
}

LookupCounts look_up(Console& con, Files& files, Record& record, const char* word, int16_t wordlen)
{
    HitPrinter printer(con);
    SearchOutcome outcome = search_dictionary(files, dictionary_name, record, word, wordlen, printer);
    if (outcome.open_error != 0)
        con.printf("\n Error in opening file\n");
    // Whether or not the file opened, the search ends with exactly one
    // summary line: with no file it counts 0 records.
    const LookupCounts& counts = outcome.counts;
    if (counts.hits > 0)
        con.printf("\n %d hits found in Czech dictionary", counts.hits);
    else
        con.printf("\n No hit(s) found for %s in %d records", word, counts.totrecs);
    return counts;
}

}  // namespace vt
