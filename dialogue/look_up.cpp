#include "dialogue/look_up.h"

#include "dictionary/side_file_format.h"
#include "dictionary/summary.h"
#include "dictionary/word_look_up.h"

#include <cstring>
#include <string>
#include <vector>

namespace vt {

namespace {

// Each hit line is a blank and the display form, whose newline ends it. The
// word's own lines are held back and written a few kilobytes at a time: a
// write's own cost would otherwise be most of a short line's. A group's
// lines wait for the word's summary line, which goes before them.
class HitPrinter final : public WordSink, public ReadObserver {
public:
    explicit HitPrinter(Console& con) : con_(con) {}
    void hit(const WordHit& hit) override
    {
        if (hit.group != nullptr) {
            group_lines_.push_back({hit.group, std::string(" ") + hit.record});
            return;
        }
        const std::size_t length = std::strlen(hit.record);
        if (held_ + 1 + length > sizeof lines_)
            let_out();
        lines_[held_] = ' ';
        std::memcpy(lines_ + held_ + 1, hit.record, length);
        held_ += 1 + length;
    }
    // Hits found early in a long scan show before the next one comes.
    void block_read() override
    {
        let_out();
        con_.flush_waiting();
    }
    void let_out()
    {
        if (held_ > 0)
            con_.write_bytes({lines_, held_});
        held_ = 0;
    }
    void write_group(const HeadwordOfForm* group)
    {
        for (const GroupLine& line : group_lines_)
            if (line.group == group)
                con_.printf("%s", line.text.c_str());
    }

private:
    struct GroupLine {
        const HeadwordOfForm* group;
        std::string text;
    };
    Console& con_;
    char lines_[4096];
    std::size_t held_ = 0;
    std::vector<GroupLine> group_lines_;
};

}  // namespace

LookupCounts look_up(Console& con, Files& files, Record& record, const char* word, int16_t wordlen, Scan scan,
                     SideFiles* side)
{
    HitPrinter printer(con);
    OpenDictionary dictionary(files, dictionary_name, side);
    WordOutcome outcome = look_up_word(dictionary, record, side, Word::of_search_word(word, wordlen), printer,
                                       {.forms = true, .scan = scan, .reads = &printer});
    printer.let_out();
    // A read that fails is no end of the file: the counts would pass for
    // the whole dictionary's, so it gets the open's error line too.
    if (outcome.own.open_error != 0 || outcome.own.read_error != 0)
        con.printf("\n Error in opening file\n");
    // Whether or not the file opened, the search ends with exactly one
    // summary line: with no file it counts 0 records.
    con.printf("\n %s", summary_text(outcome.own.counts, word).c_str());
    for (const GroupOutcome& group : outcome.groups) {
        // A headword whose records are all another's has no group to show.
        if (group.counts.hits == 0)
            continue;
        con.printf("\n\n %s is a form of %s%s\n", word, group.of.search.c_str(),
                   form_mark(group.of.negated, group.of.derivation).c_str());
        printer.write_group(&group.of);
        con.printf("\n %s", summary_text(group.counts, group.of.search.c_str()).c_str());
    }
    return outcome.own.counts;
}

}  // namespace vt
