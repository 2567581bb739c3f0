#include "lookup/look_up_word.h"

#include "dictionary/summary.h"
#include "dictionary/search.h"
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

// Writes each hit into the output as it comes, in the chosen format.
class HitWriter final : public HitSink {
public:
    HitWriter(const Options& options, std::string_view typed, Output& out)
        : options_(options), typed_(typed), out_(out)
    {
    }

    void hit(const char* record) override
    {
        if (options_.count || options_.quiet || !write_ok_)
            return;
        if (options_.json)
            append_hit_json(out_.text(), typed_, record);
        else
            append_hit_line(out_.text(), record);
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
    bool write_ok_ = true;
    int write_errno_ = 0;
};

// Keeps the hits where the English text is a whole word, to hand them on
// best first once the search is done; equal places keep file order.
class RankedHits final : public HitSink {
public:
    explicit RankedHits(std::string_view text) : text_(text) {}

    void hit(const char* record) override
    {
        if (std::optional<WordPlace> place = whole_word_place(english_part(record), text_))
            kept_.push_back({*place, record});
    }

    int32_t count() const { return static_cast<int32_t>(kept_.size()); }

    void hand_on(HitSink& sink)
    {
        std::stable_sort(kept_.begin(), kept_.end(),
                         [](const Kept& a, const Kept& b) { return a.place < b.place; });
        for (const Kept& k : kept_)
            sink.hit(k.record.c_str());
    }

private:
    struct Kept {
        WordPlace place;
        std::string record;
    };
    std::string_view text_;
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

WordLookUp::WordLookUp(Files& files, const char* dictionary, const Options& options, bool headed,
                       Output& out, Output& err, std::string_view where_looked)
    : files_(files), dictionary_(dictionary), options_(options), headed_(headed), out_(out), err_(err),
      where_looked_(where_looked)
{
}

WordStatus WordLookUp::look_up(std::string_view typed, const SearchWord& word)
{
    std::string& text = out_.text();
    std::size_t word_start = text.size();
    bool hit_lines = !options_.count && !options_.json && !options_.quiet;
    if (headed_ && hit_lines)
        append_word_header(text, typed);

    HitWriter writer(options_, typed, out_);
    bool ranked = ranks_whole_words(options_, word);
    RankedHits ranking(std::string_view(word.text + 1, static_cast<std::size_t>(word.length - 1)));
    HitSink& sink = ranked ? static_cast<HitSink&>(ranking) : writer;
    SearchOutcome outcome = search_dictionary(files_, dictionary_, record_, word.text, word.length, sink);
    if (outcome.open_error != 0) {
        // No hit was written, so nothing of this word has left the buffer.
        text.resize(word_start);
        std::string message = std::string(dictionary_) + ": " + std::strerror(outcome.open_error);
        if (outcome.open_error == ENOENT && !where_looked_.empty())
            message += " (" + std::string(where_looked_) + ")";
        report_error(err_, message);
        return WordStatus::no_dictionary;
    }
    LookupCounts& counts = outcome.counts;
    if (ranked) {
        ranking.hand_on(writer);
        counts.hits = ranking.count();
    }
    if (!writer.write_ok()) {
        errno = writer.write_errno();
        return WordStatus::output_failed;
    }
    if (outcome.read_error != 0) {
        // The hits found before the fault are true ones and go out; the
        // count would not be, and is left out.
        if (!out_.flush())
            return WordStatus::output_failed;
        report_error(err_, std::string(dictionary_) + ": read error: " + std::strerror(outcome.read_error));
        return WordStatus::no_dictionary;
    }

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
        return WordStatus::output_failed;
    if (options_.verbose) {
        append_pc_text(err_.text(), summary_text(counts, word.text));
        err_.text() += '\n';
        err_.flush();
    }
    if (!suggestions.empty() && !options_.json)
        report_error(err_, suggestion_message(typed, suggestions));
    return counts.hits > 0 ? WordStatus::hit : WordStatus::no_hit;
}

// A second open of the file that was just read; should it fail now, or a
// read fail half-way, the word gets no suggestions rather than a few.
std::vector<std::string> WordLookUp::near_headwords(const SearchWord& word)
{
    File* file = open_dictionary(files_, dictionary_);
    if (file == nullptr)
        return {};
    std::vector<std::string> found =
        suggest_headwords(*file, std::string_view(word.text, static_cast<std::size_t>(word.length)));
    if (file->read_error() != 0)
        found.clear();
    files_.fclose(file);
    return found;
}

}  // namespace vt::lookup
