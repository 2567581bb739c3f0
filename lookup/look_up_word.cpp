#include "lookup/look_up_word.h"

#include "console/charset.h"
#include "dictionary/search.h"
#include "dictionary/summary.h"
#include "lookup/output_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace vt::lookup {

namespace {

std::string_view czech_part(const char* record)
{
    std::string_view form = record;
    return form.substr(0, form.find(':'));
}

// Writes each hit into the output as it comes, in the chosen format. In a
// form's group, with the accents known, only the records of that very
// headword count (být's, not byt's), and the first one shown brings the
// line that names the headword.
class HitWriter final : public HitSink {
public:
    HitWriter(const Options& options, std::string_view typed, Output& out, const AccentsFile* accents,
              std::string_view form_of = {})
        : options_(options), typed_(typed), out_(out), accents_(accents), form_of_(form_of)
    {
    }

    void hit(const char* record) override { hit_at(record, -1); }

    void hit_at(const char* record, int32_t place) override
    {
        std::string_view spelled = accents_ != nullptr ? accents_->spelled(place) : std::string_view();
        if (!printable_utf8(spelled))
            spelled = {};
        if (!form_of_.empty() && accents_ != nullptr &&
            (spelled.empty() ? czech_part(record) : spelled) != form_of_)
            return;
        ++shown_;
        if (options_.count || !write_ok_)
            return;
        if (options_.json) {
            append_hit_json(out_.text(), typed_, record, {accents_ != nullptr, spelled, form_of_});
        } else {
            if (shown_ == 1 && !form_of_.empty())
                append_form_line(out_.text(), typed_, form_of_);
            append_hit_line(out_.text(), record, spelled);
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
    std::string_view form_of_;
    int32_t shown_ = 0;
    bool write_ok_ = true;
    int write_errno_ = 0;
};

bool has_accents(std::string_view typed)
{
    return std::any_of(typed.begin(), typed.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

void report_error(Output& err, std::string_view message)
{
    err.text() += "verbatrove-lookup: ";
    err.text() += message;
    err.text() += '\n';
    err.flush();
}

std::vector<std::string_view> headwords_of_form(const FormsFile& forms, std::string_view typed,
                                                const SearchWord& word)
{
    std::string_view folded(word.text, static_cast<std::size_t>(word.length));
    std::vector<FormOfHeadword> found = forms.forms_of(folded);
    // A word typed with accents keeps only the headwords of forms spelled
    // so, when there are any; one without may have been typed without them.
    if (has_accents(typed)) {
        std::string lowered = lower_utf8(typed);
        auto spelled_so = [&](const FormOfHeadword& f) { return f.form == lowered; };
        if (std::any_of(found.begin(), found.end(), spelled_so))
            std::erase_if(found, [&](const FormOfHeadword& f) { return !spelled_so(f); });
    }
    std::vector<std::string_view> headwords;
    for (const FormOfHeadword& f : found) {
        SearchWord own;
        if (!printable_utf8(f.headword) || !make_search_word(f.headword, own).empty())
            continue;
        if (std::string_view(own.text) == folded)
            continue;  // the word's own hits show it
        if (std::find(headwords.begin(), headwords.end(), f.headword) == headwords.end())
            headwords.push_back(f.headword);
    }
    return headwords;
}

WordLookUp::WordLookUp(Files& files, const char* dictionary, const SideFiles& side, const Options& options,
                       bool headed, Output& out, Output& err)
    : files_(files), dictionary_(dictionary), side_(side), options_(options), headed_(headed), out_(out),
      err_(err)
{
}

bool WordLookUp::wants_forms(const SearchWord& word) const
{
    if (!side_.forms || options_.exact || word.text[0] == '\\')
        return false;
    std::string_view text(word.text, static_cast<std::size_t>(word.length));
    return text.find_first_of("?*") == std::string_view::npos;
}

WordStatus WordLookUp::look_up(std::string_view typed, const SearchWord& word)
{
    std::string& text = out_.text();
    std::size_t word_start = text.size();
    if (headed_ && !options_.count && !options_.json)
        append_word_header(text, typed);

    const AccentsFile* accents = side_.accents ? &*side_.accents : nullptr;
    HitWriter writer(options_, typed, out_, accents);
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

    LookupCounts counts = outcome.counts;
    if (wants_forms(word)) {
        for (std::string_view headword : headwords_of_form(*side_.forms, typed, word)) {
            SearchWord own;
            make_search_word(headword, own);
            HitWriter group(options_, typed, out_, accents, headword);
            if (search_dictionary(files_, dictionary_, record_, own.text, own.length, group).open_error != 0)
                break;  // gone since the word's own search: what it found stands
            if (!group.write_ok()) {
                errno = group.write_errno();
                return WordStatus::output_failed;
            }
            counts.hits += group.shown();
        }
    }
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
