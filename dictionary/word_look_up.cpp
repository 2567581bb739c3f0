#include "dictionary/word_look_up.h"

#include <cerrno>
#include <climits>

namespace vt {

OpenDictionary::OpenDictionary(Files& files, const char* name, SideFiles* side)
    : files_(files), file_(open_dictionary(files, name))
{
    if (file_ == nullptr)
        open_error_ = errno != 0 ? errno : ENOENT;
    else if (side != nullptr)
        follow_dictionary(*side, files, name, file_->descriptor());
}

OpenDictionary::~OpenDictionary()
{
    if (file_ != nullptr)
        files_.fclose(file_);
}

namespace {

// Hands the search's hits on as the word's: in a group, only the records
// of that very headword (být's, not byt's), each with its spelling.
class HitsOfWord final : public HitSink {
public:
    HitsOfWord(WordSink& sink, const AccentsFile* accents, const HeadwordOfForm* group, ReadObserver* reads)
        : sink_(sink), accents_(accents), group_(group), reads_(reads)
    {
    }

    void hit(const char* record) override { hit_at(record, -1); }

    void hit_at(const char* record, std::int32_t place) override
    {
        if (group_ != nullptr && !record_of_headword(accents_, record, place, group_->headword))
            return;
        ++shown_;
        std::string_view spelled = accents_ != nullptr ? accents_->spelled(place) : std::string_view();
        sink_.hit({record, place, spelled, group_});
    }

    void scanning() override
    {
        if (reads_ != nullptr)
            reads_->block_read();
    }

    std::int32_t shown() const { return shown_; }

private:
    WordSink& sink_;
    const AccentsFile* accents_;
    const HeadwordOfForm* group_;
    ReadObserver* reads_;
    std::int32_t shown_ = 0;
};

// The records of a headword read from where the forms file says they
// start, in place of a search: each record from there on whose Czech part
// is the headword's search word, up to the first that is not. False, with
// nothing read, when the forms file gave no place or the file cannot be
// positioned there.
bool read_from_place(File& file, Record& record, const HeadwordOfForm& of, HitSink& hits)
{
    if (of.at.place < 0 || of.at.offset < 0 || !file.seek(of.at.offset))
        return false;
    for (std::int64_t place = of.at.place; place <= INT32_MAX && next_record(file, record); ++place) {
        DisplayParts parts = parts_of(record);
        if (!parts.separated || parts.czech != of.search)
            break;
        hits.hit_at(record, static_cast<std::int32_t>(place));
    }
    return true;
}

LookupCounts look_up_group(File& file, Record& record, const HeadwordOfForm& of, HitsOfWord& hits)
{
    LookupCounts counts;
    if (!read_from_place(file, record, of, hits) && file.seek(0))
        counts = search_file(file, record, of.search.c_str(), static_cast<std::int16_t>(of.search.size()), hits)
                     .counts;
    counts.hits = hits.shown();
    return counts;
}

}  // namespace

WordOutcome look_up_word(OpenDictionary& dictionary, Record& record, const SideFiles* side, const Word& word,
                         WordSink& sink, const LookUpSettings& settings)
{
    WordOutcome outcome;
    const AccentsFile* accents = side != nullptr && side->accents ? &*side->accents : nullptr;
    File* file = dictionary.file();
    if (file == nullptr) {
        outcome.own.open_error = dictionary.open_error();
    } else {
        HitsOfWord own(sink, accents, nullptr, settings.reads);
        const CzechIndex* index = side != nullptr && side->index ? &*side->index : nullptr;
        outcome.own = search_file(*file, index, record, word.search(), word.length(), own, settings.scan);
    }
    if (!settings.forms || side == nullptr || !side->forms || word.kind() != WordKind::czech_word)
        return outcome;
    for (HeadwordOfForm& of : headwords_of_form(*side->forms, word.folded(), word.typed()))
        outcome.groups.push_back({std::move(of), {}});
    if (file == nullptr || outcome.own.read_error != 0)
        return outcome;
    for (GroupOutcome& group : outcome.groups) {
        HitsOfWord hits(sink, accents, &group.of, settings.reads);
        group.counts = look_up_group(*file, record, group.of, hits);
    }
    return outcome;
}

}  // namespace vt
