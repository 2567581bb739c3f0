#include "dictionary/word_look_up.h"

#include "platform/charset.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <vector>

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

    void hit(const char* record, std::int32_t place) override
    {
        if (group_ != nullptr && !record_of_headword(accents_, record, place, group_->headword))
            return;
        ++shown_;
        std::string_view spelled = accents_ != nullptr ? accents_->spelled(place) : std::string_view();
        sink_.hit({record, place, spelled, group_});
    }

    void will_read(std::int32_t place) override
    {
        if (accents_ != nullptr)
            accents_->will_need(place);
    }

    void block_read() override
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
        hits.hit(record, static_cast<std::int32_t>(place));
    }
    return true;
}

std::u32string lowered(std::string_view utf8)
{
    std::u32string text;
    char32_t c;
    while (!utf8.empty() && utf8_decode(utf8, c))
        text += lower_letter(c);
    return text;
}

bool starts_with_capital(std::string_view utf8)
{
    char32_t first;
    return utf8_decode(utf8, first) && lower_letter(first) != first;
}

// The word's own hits in the order a reader who typed it expects: first
// the records spelled just as typed (být: to be before byt: flat), then the
// others, and typed in lower case, a name's records last. They are held
// until the search is done.
class TypedFirst final : public WordSink {
public:
    TypedFirst(WordSink& sink, std::string_view typed)
        : sink_(sink), typed_(lowered(typed)), lower_case_(!starts_with_capital(typed))
    {
    }

    void hit(const WordHit& hit) override
    {
        std::string_view shown = hit.spelled.empty() ? parts_of(hit.record).czech : hit.spelled;
        int rank = lower_case_ && starts_with_capital(shown) ? 2 : lowered(shown) == typed_ ? 0 : 1;
        held_.push_back({rank, hit.record, hit.place, std::string(hit.spelled)});
    }

    // Hands on the hits held, best first; with spelled_only, those spelled
    // just as typed, keeping the rest for a later call.
    void hand_on(bool spelled_only = false)
    {
        std::stable_sort(held_.begin(), held_.end(), [](const Held& a, const Held& b) { return a.rank < b.rank; });
        std::size_t given = 0;
        for (; given < held_.size() && (!spelled_only || held_[given].rank == 0); ++given)
            sink_.hit({held_[given].record.c_str(), held_[given].place, held_[given].spelled, nullptr});
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(given));
    }

private:
    struct Held {
        int rank;
        std::string record;
        std::int32_t place;
        std::string spelled;
    };
    WordSink& sink_;
    std::u32string typed_;
    bool lower_case_;
    std::vector<Held> held_;
};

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
    bool with_groups = settings.forms && side != nullptr && side->forms && word.kind() == WordKind::czech_word;
    if (side != nullptr && side->index)
        if (std::optional<std::string_view> prefix = indexed_prefix(word.search(), word.length()))
            side->index->will_need(*prefix);  // with the forms' samples from a cold cache
    if (with_groups)
        side->forms->will_need(word.folded());  // read meanwhile from a cold cache
    File* file = dictionary.file();
    TypedFirst typed_first(sink, word.typed());
    if (file == nullptr) {
        outcome.own.open_error = dictionary.open_error();
    } else if (!file->seek(0)) {
        outcome.own.read_error = errno != 0 ? errno : EIO;
    } else {
        // A word typed at the prompt, whose spelling is not known, has its
        // hits in file order as they come.
        bool reorder = word.kind() == WordKind::czech_word && !word.typed().empty();
        HitsOfWord own(reorder ? static_cast<WordSink&>(typed_first) : sink, accents, nullptr, settings.reads);
        const CzechIndex* index = side != nullptr && side->index ? &*side->index : nullptr;
        outcome.own = search_file(*file, index, record, word.search(), word.length(), own, settings.scan);
    }
    if (with_groups)
        for (HeadwordOfForm& of : headwords_of_form(*side->forms, word))
            outcome.groups.push_back({std::move(of), {}});
    bool read = file != nullptr && outcome.own.open_error == 0 && outcome.own.read_error == 0;
    // Typed with accents, the groups' forms are spelled just as typed
    // (headwords_of_form): they come before the word's own records that
    // are not (témže: tentýž and týž before Temže).
    typed_first.hand_on(read && !outcome.groups.empty() && typed_with_accents(word.typed()));
    if (!read)
        return outcome;
    for (GroupOutcome& group : outcome.groups) {
        HitsOfWord hits(sink, accents, &group.of, settings.reads);
        group.counts = look_up_group(*file, record, group.of, hits);
    }
    typed_first.hand_on();
    return outcome;
}

}  // namespace vt
