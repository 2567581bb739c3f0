#include "dialogue/look_up.h"

#include "dictionary/summary.h"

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

}  // namespace

LookupCounts look_up(Console& con, Files& files, Record& record, const char* word, int16_t wordlen, Scan scan)
{
    HitPrinter printer(con);
    SearchOutcome outcome = search_dictionary(files, dictionary_name, record, word, wordlen, printer, scan);
    // A read that fails is no end of the file: the counts would pass for
    // the whole dictionary's, so it gets the open's error line too.
    if (outcome.open_error != 0 || outcome.read_error != 0)
        con.printf("\n Error in opening file\n");
    // Whether or not the file opened, the search ends with exactly one
    // summary line: with no file it counts 0 records.
    con.printf("\n %s", summary_text(outcome.counts, word).c_str());
    return outcome.counts;
}

}  // namespace vt
