#include "lookup/look_up_word.h"

#include "platform/charset.h"
#include "dictionary/search.h"
#include "dictionary/summary.h"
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

// Writes each hit into the output as it comes, in the chosen format. In a
// form's group, with the accents known, only the records of that very
// headword count (být's, not byt's), and the first one shown brings the
// line that names the headword.
class HitWriter final : public HitSink {
public:
    HitWriter(const Options& options, std::string_view typed, Output& out, const SideFiles& side,
              std::string_view form_of = {})
        : options_(options), typed_(typed), out_(out), accents_(side.accents ? &*side.accents : nullptr),
          english_(side.english ? &*side.english : nullptr), form_of_(form_of)
    {
    }

    void hit(const char* record) override { hit_at(record, -1); }

    void hit_at(const char* record, int32_t place) override
    {
        std::string_view spelled = accents_ != nullptr ? accents_->spelled(place) : std::string_view();
        if (!printable_utf8(spelled))
            spelled = {};
        if (!form_of_.empty() && !record_of_headword(accents_, record, place, form_of_))
            return;
        ++shown_;
        if (options_.count || options_.quiet || !write_ok_)
            return;
        if (options_.json) {
            append_hit_json(out_.text(), typed_, record, {accents_ != nullptr, spelled, form_of_});
        } else {
            if (shown_ == 1 && !form_of_.empty())
                append_form_line(out_.text(), typed_, form_of_);
            append_hit_line(out_.text(), record, spelled,
                            english_ != nullptr ? english_->pointed(place) : std::string_view());
        }
        if (!out_.flush_if_full()) {
            write_ok_ = false;
            write_errno_ = errno;
        }
    }

    int32_t shown() const { return shown_; }
    bool write_ok() const { return write_ok_; }
    int write_errno() const { return write_errno_; }

private:
    const Options& options_;
    std::string_view typed_;
    Output& out_;
    const AccentsFile* accents_;
    const EnglishFile* english_;
    std::string_view form_of_;
    int32_t shown_ = 0;
    bool write_ok_ = true;
    int write_errno_ = 0;
};

// Keeps the hits where the English text is a whole word, to hand them on
// best first once the search is done; equal places keep file order.
class RankedHits final : public HitSink {
public:
    RankedHits(std::string_view text, const EnglishFile* english) : text_(text), english_(english) {}

    void hit(const char* record) override { hit_at(record, -1); }

    void hit_at(const char* record, int32_t file_place) override
    {
        if (std::optional<WordPlace> place = whole_word_place(english_part(record), text_))
            kept_.push_back({english_rank(*place, record, english_ != nullptr ? english_->weight(file_place) : 0),
                             record, file_place});
    }

    int32_t count() const { return static_cast<int32_t>(kept_.size()); }

    void hand_on(HitSink& sink)
    {
        std::stable_sort(kept_.begin(), kept_.end(),
                         [](const Kept& a, const Kept& b) { return a.rank < b.rank; });
        for (const Kept& k : kept_)
            sink.hit_at(k.record.c_str(), k.file_place);
    }

private:
    struct Kept {
        EnglishRank rank;
        std::string record;
        int32_t file_place;
    };
    std::string_view text_;
    const EnglishFile* english_;
    std::vector<Kept> kept_;
};

bool ranks_whole_words(const Options& options, const SearchWord& word)
{
    return options.whole_word && word.text[0] == '\\' && word.length > 1;
}

}  // namespace

void report_error(Output& err, std::string_view message)
{
    err.text() += "verbatrove-lookup: ";
    err.text() += message;
    err.text() += '\n';
    err.flush();
}

WordLookUp::WordLookUp(Files& files, const char* dictionary, const SideFiles& side, const Options& options,
                       bool headed, Output& out, Output& err, std::string_view where_looked)
    : files_(files), dictionary_(dictionary), side_(side), options_(options), headed_(headed), out_(out),
      err_(err), where_looked_(where_looked)
{
}

bool WordLookUp::wants_forms(const SearchWord& word) const
{
    if (!side_.forms || options_.exact || word.text[0] == '\\')
        return false;
    std::string_view text(word.text, static_cast<std::size_t>(word.length));
    return text.find_first_of("?*") == std::string_view::npos;
}

// The entries of each headword word is a form of, each group counted into
// counts; the errno of a write that failed, 0 when all went out.
int WordLookUp::look_up_forms(std::string_view typed, const SearchWord& word, LookupCounts& counts)
{
    std::string_view folded(word.text, static_cast<std::size_t>(word.length));
    for (const HeadwordOfForm& of : headwords_of_form(*side_.forms, folded, typed)) {
        HitWriter group(options_, typed, out_, side_, of.headword);
        if (!read_headword_records(files_, dictionary_, record_, of, group))
            search_dictionary(files_, dictionary_, record_, of.search.c_str(),
                              static_cast<int16_t>(of.search.size()), group);
        if (!group.write_ok())
            return group.write_errno();
        counts.hits += group.shown();
    }
    return 0;
}

WordResult WordLookUp::look_up(std::string_view typed, const SearchWord& word)
{
    std::string& text = out_.text();
    std::size_t word_start = text.size();
    bool hit_lines = !options_.count && !options_.json && !options_.quiet;
    if (headed_ && hit_lines)
        append_word_header(text, typed);

    HitWriter writer(options_, typed, out_, side_);
    bool ranked = ranks_whole_words(options_, word);
    RankedHits ranking(std::string_view(word.text + 1, static_cast<std::size_t>(word.length - 1)),
                       side_.english ? &*side_.english : nullptr);
    HitSink& sink = ranked ? static_cast<HitSink&>(ranking) : writer;
    SearchOutcome outcome = search_dictionary(files_, dictionary_, record_, word.text, word.length, sink);
    if (outcome.open_error != 0) {
        // No hit was written, so nothing of this word has left the buffer.
        text.resize(word_start);
        // Files refuses what is no regular file with EINVAL, whose own text
        // would not say so.
        std::string reason = outcome.open_error == EINVAL ? "not a regular file" : std::strerror(outcome.open_error);
        std::string message = std::string(dictionary_) + ": " + reason;
        if (outcome.open_error == ENOENT && !where_looked_.empty())
            message += " (" + std::string(where_looked_) + ")";
        report_error(err_, message);
        return {WordStatus::no_dictionary};
    }
    LookupCounts& counts = outcome.counts;
    if (ranked) {
        ranking.hand_on(writer);
        counts.hits = ranking.count();
    }
    if (!writer.write_ok())
        return {WordStatus::output_failed, writer.write_errno()};
    if (outcome.read_error != 0) {
        // The hits found before the fault are true ones and go out; the
        // count would not be, and is left out.
        if (!out_.flush())
            return {WordStatus::output_failed, errno};
        report_error(err_, std::string(dictionary_) + ": read error: " + std::strerror(outcome.read_error));
        return {WordStatus::no_dictionary};
    }
    if (wants_forms(word))
        if (int error = look_up_forms(typed, word, counts); error != 0)
            return {WordStatus::output_failed, error};

    std::vector<std::string> suggestions;
    if (counts.hits == 0 && !options_.count && !options_.quiet && may_suggest(word.text))
        suggestions = near_headwords(word);
    if (options_.quiet) {
        // nothing on standard output
    } else if (options_.json) {
        if (!suggestions.empty())
            append_suggestions_json(text, typed, suggestions);
        append_counts_json(text, typed, word.text, counts);
    } else if (options_.count) {
        append_count_line(text, counts, typed, headed_);
    }
    if (!out_.flush())
        return {WordStatus::output_failed, errno};
    if (options_.verbose) {
        append_pc_text(err_.text(), summary_text(counts, word.text));
        err_.text() += '\n';
        err_.flush();
    }
    if (!suggestions.empty() && !options_.json)
        report_error(err_, suggestion_message(typed, suggestions));
    return {counts.hits > 0 ? WordStatus::hit : WordStatus::no_hit};
}

// A second open of the file that was just read; should it fail now, or a
// read fail half-way, the word gets no suggestions rather than a few.
std::vector<std::string> WordLookUp::near_headwords(const SearchWord& word)
{
    File* file = open_dictionary(files_, dictionary_);
    if (file == nullptr)
        return {};
    std::vector<std::string> found = suggest_headwords(
        *file, std::string_view(word.text, static_cast<std::size_t>(word.length)), side_.accents ? &*side_.accents : nullptr);
    if (file->read_error() != 0)
        found.clear();
    files_.fclose(file);
    return found;
}

}  // namespace vt::lookup
