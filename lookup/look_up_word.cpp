#include "lookup/look_up_word.h"

#include "dictionary/summary.h"
#include "dictionary/search.h"
#include "lookup/output_format.h"

#include <cerrno>
#include <cstring>
#include <string>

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
        if (options_.count || !write_ok_)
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

}  // namespace

void report_error(Output& err, std::string_view message)
{
    err.text() += "verbatrove-lookup: ";
    err.text() += message;
    err.text() += '\n';
    err.flush();
}

WordLookUp::WordLookUp(Files& files, const char* dictionary, const Options& options, bool headed,
                       Output& out, Output& err)
    : files_(files), dictionary_(dictionary), options_(options), headed_(headed), out_(out), err_(err)
{
}

WordStatus WordLookUp::look_up(std::string_view typed, const SearchWord& word)
{
    std::string& text = out_.text();
    std::size_t word_start = text.size();
    if (headed_ && !options_.count && !options_.json)
        append_word_header(text, typed);

    HitWriter writer(options_, typed, out_);
    SearchOutcome outcome = search_dictionary(files_, dictionary_, record_, word.text, word.length, writer);
    if (outcome.open_error != 0) {
        // No hit was written, so nothing of this word has left the buffer.
        text.resize(word_start);
        report_error(err_, std::string(dictionary_) + ": " + std::strerror(outcome.open_error));
        return WordStatus::no_dictionary;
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

    const LookupCounts& counts = outcome.counts;
    if (options_.json)
        append_counts_json(text, typed, word.text, counts);
    else if (options_.count)
        append_count_line(text, counts, typed, headed_);
    if (!out_.flush())
        return WordStatus::output_failed;
    if (options_.verbose) {
        append_pc_text(err_.text(), summary_text(counts, word.text));
        err_.text() += '\n';
        err_.flush();
    }
    return counts.hits > 0 ? WordStatus::hit : WordStatus::no_hit;
}

}  // namespace vt::lookup
