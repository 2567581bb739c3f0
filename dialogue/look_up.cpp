#include "dialogue/look_up.h"

#include "dictionary/summary.h"

#include <cstring>
#include <string_view>

namespace vt {

namespace {

// Each hit line is a blank and the display form, whose newline ends it. The
// lines are held back and written a few kilobytes at a time: a write's own
// cost would otherwise be most of a short line's.
class HitPrinter final : public HitSink {
public:
    explicit HitPrinter(Console& con) : con_(con) {}
    void hit(const char* record) override
    {
        const std::size_t length = std::strlen(record);
        if (held_ + 1 + length > sizeof lines_)
            let_out();
        lines_[held_] = ' ';
        std::memcpy(lines_ + held_ + 1, record, length);
        held_ += 1 + length;
    }
    // Hits found early in a long scan show before the next one comes.
    void scanning() override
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

private:
    Console& con_;
    char lines_[4096];
    std::size_t held_ = 0;
};

// The hit lines of one headword the word is a form of: its own records
// only, the first brings the line that names the headword.
class FormPrinter final : public HitSink {
public:
    FormPrinter(Console& con, const AccentsFile* accents, const char* word, const HeadwordOfForm& of)
        : con_(con), accents_(accents), word_(word), of_(of)
    {
    }
    void hit(const char* record) override { hit_at(record, -1); }
    void hit_at(const char* record, int32_t place) override
    {
        if (!record_of_headword(accents_, record, place, of_.headword))
            return;
        if (shown_++ == 0)
            con_.printf("\n\n %s is a form of %s\n", word_, of_.search.c_str());
        con_.printf(" %s", record);
    }
    void scanning() override { con_.flush_waiting(); }
    int32_t shown() const { return shown_; }

private:
    Console& con_;
    const AccentsFile* accents_;
    const char* word_;
    const HeadwordOfForm& of_;
    int32_t shown_ = 0;
};

bool may_be_a_form(const char* word, int16_t wordlen)
{
    std::string_view text(word, static_cast<std::size_t>(wordlen));
    return wordlen > 0 && word[0] != '\\' && text.find_first_of("?*") == std::string_view::npos;
}

}  // namespace

void look_up_forms(Console& con, Files& files, Record& record, const SideFiles& side, const char* word,
                   int16_t wordlen)
{
    if (!side.forms || !may_be_a_form(word, wordlen))
        return;
    const AccentsFile* accents = side.accents ? &*side.accents : nullptr;
    std::string_view folded(word, static_cast<std::size_t>(wordlen));
    for (const HeadwordOfForm& of : headwords_of_form(*side.forms, folded)) {
        FormPrinter printer(con, accents, word, of);
        LookupCounts counts;
        if (!read_headword_records(files, dictionary_name, record, of, printer))
            counts = search_dictionary(files, dictionary_name, record, of.search.c_str(),
                                       static_cast<int16_t>(of.search.size()), printer)
                         .counts;
        // A headword whose records are all another's shows no group.
        if (printer.shown() == 0)
            continue;
        counts.hits = printer.shown();
        con.printf("\n %s", summary_text(counts, of.search.c_str()).c_str());
    }
}

LookupCounts look_up(Console& con, Files& files, Record& record, const char* word, int16_t wordlen, Scan scan)
{
    HitPrinter printer(con);
    SearchOutcome outcome = search_dictionary(files, dictionary_name, record, word, wordlen, printer, scan);
    printer.let_out();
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
