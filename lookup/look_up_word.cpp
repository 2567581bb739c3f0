#include "lookup/look_up_word.h"

#include "dictionary/summary.h"
#include "dictionary/word_look_up.h"
#include "lookup/english_rank.h"
#include "lookup/output_format.h"
#include "lookup/suggestions.h"
#include "lookup/whole_word.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace vt::lookup {

namespace {

// Writes each hit into the output as it comes, in the chosen format. The
// first hit shown of a form's group brings the line that names its headword.
class HitWriter final : public WordSink {
public:
    HitWriter(const Options& options, std::string_view typed, Output& out, const SideFiles& side)
        : options_(options), typed_(typed), out_(out), accents_known_(side.accents.has_value()),
          english_(side.english ? &*side.english : nullptr)
    {
    }

    void hit(const WordHit& hit) override
    {
        if (options_.count || options_.quiet || !write_ok_)
            return;
        std::string_view form_of = hit.group != nullptr ? hit.group->headword : std::string_view();
        if (options_.json) {
            append_hit_json(out_.text(), typed_, hit.record,
                            {accents_known_, hit.spelled, form_of, hit.group != nullptr && hit.group->negated});
        } else {
            if (hit.group != nullptr && hit.group != last_group_)
                append_form_line(out_.text(), typed_, form_of, hit.group->negated);
            append_hit_line(out_.text(), hit.record, hit.spelled,
                            english_ != nullptr ? english_->pointed(hit.place) : std::string_view());
        }
        last_group_ = hit.group;
        if (!out_.flush_if_full()) {
            write_ok_ = false;
            write_errno_ = errno;
        }
    }

    bool write_ok() const { return write_ok_; }
    int write_errno() const { return write_errno_; }

private:
    const Options& options_;
    std::string_view typed_;
    Output& out_;
    bool accents_known_;
    const EnglishFile* english_;
    const HeadwordOfForm* last_group_ = nullptr;
    bool write_ok_ = true;
    int write_errno_ = 0;
};

// Keeps the hits where the English text is a whole word, to hand them on
// best first once the look-up is done; equal places keep file order.
class RankedHits final : public WordSink {
public:
    RankedHits(std::string_view text, const EnglishFile* english) : text_(text), english_(english) {}

    void hit(const WordHit& hit) override
    {
        if (std::optional<WordPlace> place = whole_word_place(parts_of(hit.record).english, text_))
            kept_.push_back({english_rank(*place, hit.record, english_ != nullptr ? english_->weight(hit.place) : 0),
                             hit.record, hit.place, std::string(hit.spelled), hit.group});
    }

    std::int32_t count() const { return static_cast<std::int32_t>(kept_.size()); }

    void hand_on(WordSink& sink)
    {
        std::stable_sort(kept_.begin(), kept_.end(),
                         [](const Kept& a, const Kept& b) { return a.rank < b.rank; });
        for (const Kept& k : kept_)
            sink.hit({k.record.c_str(), k.file_place, k.spelled, k.group});
    }

private:
    struct Kept {
        EnglishRank rank;
        std::string record;
        std::int32_t file_place;
        std::string spelled;
        const HeadwordOfForm* group;
    };
    std::string_view text_;
    const EnglishFile* english_;
    std::vector<Kept> kept_;
};

bool ranks_whole_words(const Options& options, const Word& word)
{
    return options.whole_word && word.kind() == WordKind::english && word.length() > 1;
}

}  // namespace

void report_error(Output& err, std::string_view message)
{
    err.text() += "verbatrove-lookup: ";
    err.text() += message;
    err.text() += '\n';
    err.flush();
}

WordLookUp::WordLookUp(Files& files, const char* dictionary, SideFiles& side, const Options& options,
                       bool headed, Output& out, Output& err, std::string_view where_looked)
    : files_(files), dictionary_(dictionary), side_(side), options_(options), headed_(headed), out_(out),
      err_(err), where_looked_(where_looked)
{
}

WordResult WordLookUp::look_up(const Word& word)
{
    std::string_view typed = word.typed();
    std::string& text = out_.text();
    std::size_t word_start = text.size();
    bool hit_lines = !options_.count && !options_.json && !options_.quiet;
    if (headed_ && hit_lines)
        append_word_header(text, typed);

    HitWriter writer(options_, typed, out_, side_);
    bool ranked = ranks_whole_words(options_, word);
    RankedHits ranking(ranked ? word.folded().substr(1) : std::string_view(), side_.english ? &*side_.english : nullptr);
    WordSink& sink = ranked ? static_cast<WordSink&>(ranking) : writer;
    OpenDictionary dictionary(files_, dictionary_);
    WordOutcome outcome = look_up_word(dictionary, record_, &side_, word, sink, {.forms = !options_.exact});
    if (outcome.own.open_error != 0) {
        // No hit was written, so nothing of this word has left the buffer.
        text.resize(word_start);
        int error = outcome.own.open_error;
        // Files refuses what is no regular file with EINVAL, whose own text
        // would not say so.
        std::string reason = error == EINVAL ? "not a regular file" : std::strerror(error);
        std::string message = std::string(dictionary_) + ": " + reason;
        if (error == ENOENT && !where_looked_.empty())
            message += " (" + std::string(where_looked_) + ")";
        report_error(err_, message);
        return {WordStatus::no_dictionary};
    }
    LookupCounts counts = outcome.own.counts;
    if (ranked) {
        ranking.hand_on(writer);
        counts.hits = ranking.count();
    }
    if (!writer.write_ok())
        return {WordStatus::output_failed, writer.write_errno()};
    if (outcome.own.read_error != 0) {
        // The hits found before the fault are true ones and go out; the
        // count would not be, and is left out.
        if (!out_.flush())
            return {WordStatus::output_failed, errno};
        report_error(err_, std::string(dictionary_) + ": read error: " + std::strerror(outcome.own.read_error));
        return {WordStatus::no_dictionary};
    }
    for (const GroupOutcome& group : outcome.groups)
        counts.hits += group.counts.hits;

    std::vector<std::string> suggestions;
    if (counts.hits == 0 && !options_.count && !options_.quiet && word.kind() == WordKind::czech_word)
        suggestions = near_headwords(*dictionary.file(), word);
    if (options_.quiet) {
        // nothing on standard output
    } else if (options_.json) {
        if (!suggestions.empty())
            append_suggestions_json(text, typed, suggestions);
        append_counts_json(text, typed, word.search(), counts);
    } else if (options_.count) {
        append_count_line(text, counts, typed, headed_);
    }
    if (!out_.flush())
        return {WordStatus::output_failed, errno};
    if (options_.verbose) {
        append_pc_text(err_.text(), summary_text(counts, word.search()));
        err_.text() += '\n';
        err_.flush();
    }
    if (!suggestions.empty() && !options_.json)
        report_error(err_, suggestion_message(typed, suggestions));
    return {counts.hits > 0 ? WordStatus::hit : WordStatus::no_hit};
}

// The file that was just read, read again from its start; should that
// fail, the word gets no suggestions rather than a few.
std::vector<std::string> WordLookUp::near_headwords(File& file, const Word& word)
{
    if (side_.index)
        return suggest_headwords(*side_.index, word.folded(), side_.accents ? &*side_.accents : nullptr);
    if (!file.seek(0))
        return {};
    std::vector<std::string> found = suggest_headwords(file, word.folded(), side_.accents ? &*side_.accents : nullptr);
    if (file.read_error() != 0)
        found.clear();
    return found;
}

}  // namespace vt::lookup
