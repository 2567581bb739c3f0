#include "lookup/look_up_word.h"

#include "dictionary/summary.h"
#include "dictionary/word_look_up.h"
#include "lookup/english_rank.h"
#include "lookup/every_record.h"
#include "lookup/output_format.h"
#include "lookup/suggestions.h"
#include "lookup/whole_word.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace vt::lookup {

namespace {

// Writes each hit into the output as it comes, in the chosen format. The
// first hit shown of a form's group brings the line that names its headword,
// and the word's own hits after a group the line that says they are its own.
class HitWriter final : public WordSink {
public:
    HitWriter(const Options& options, std::string_view typed, std::string_view search, Output& out,
              const SideFiles& side)
        : options_(options), typed_(typed), search_(search), out_(out), accents_known_(side.accents.has_value()),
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
                            {accents_known_, hit.spelled, form_of, hit.group != nullptr && hit.group->negated,
                             hit.group != nullptr ? hit.group->derivation : Derivation::none});
        } else {
            if (hit.group != nullptr && hit.group != last_group_)
                append_form_line(out_.text(), typed_, form_of, hit.group->negated, hit.group->derivation);
            else if (hit.group == nullptr && last_group_ != nullptr)
                append_own_hits_line(out_.text(), typed_, search_);
            append_hit_line(out_.text(), hit.record, hit.spelled,
                            english_ != nullptr ? english_->pieces(hit.place) : std::string_view());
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
    std::string_view search_;
    Output& out_;
    bool accents_known_;
    const EnglishFile* english_;
    const HeadwordOfForm* last_group_ = nullptr;
    bool write_ok_ = true;
    int write_errno_ = 0;
};

// Keeps the hits where the English text is a whole word, to hand them on
// best first once the look-up is done; equal places keep file order. A
// record found again, by the word an inflected form is of, is kept once.
class RankedHits final : public WordSink {
public:
    RankedHits(std::string_view text, const EnglishFile* english) : text_(text), english_(english) {}

    // From here on the hits are looked at for text, the word the typed one
    // is a form of (go for went).
    void look_for_word_of_form(std::string_view text)
    {
        text_ = text;
        via_form_ = true;
    }

    void hit(const WordHit& hit) override
    {
        std::optional<WordPlace> place = whole_word_place(parts_of(hit.record).english, text_);
        if (!place || !places_.insert(hit.place).second)
            return;
        if (english_ != nullptr)
            place->sense += static_cast<int>(english_->earlier_senses(hit.place));
        EnglishRank rank = english_ != nullptr
                               ? english_rank(*place, hit.record, english_->weight(hit.place),
                                              english_->mainly_verb(text_))
                               : english_rank(*place, hit.record, 0);
        rank.via_form = via_form_;
        kept_.push_back({rank, hit.record, hit.place, std::string(hit.spelled), hit.group});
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
    bool via_form_ = false;
    std::unordered_set<std::int32_t> places_;
    std::vector<Kept> kept_;
};

// The hits of each English word that text, typed inflected, is a form of
// (go for went, house for houses), into ranking after the word's own, on
// the dictionary already open.
void add_words_of_form(OpenDictionary& dictionary, Record& record, SideFiles& side, std::string_view text,
                       RankedHits& ranking)
{
    if (!side.english)
        return;
    std::string_view words = side.english->words_of(text);
    while (!words.empty()) {
        std::size_t tab = words.find('\t');
        std::string english = "\\" + std::string(words.substr(0, tab));
        words.remove_prefix(tab == std::string_view::npos ? words.size() : tab + 1);
        Word of;
        if (make_word(english, of).what != WordProblem::What::none)
            continue;
        ranking.look_for_word_of_form(of.folded().substr(1));
        look_up_word(dictionary, record, &side, of, ranking, {.forms = false});
    }
}

// The English text -w ranks by, without the blanks around it that the
// search itself passes over; empty when the hits are not ranked.
std::string_view whole_word_text(const Options& options, const Word& word)
{
    if (!options.whole_word || word.kind() != WordKind::english || word.length() <= 1)
        return {};
    std::string_view text = word.folded().substr(1);
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// A word of blanks alone is near every short headword, and so near none.
bool may_suggest(const Word& word)
{
    return word.kind() == WordKind::czech_word && word.folded().find_first_not_of(' ') != std::string_view::npos;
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
                       bool headed, Output& out, Output& err, std::string_view where_looked, Scan scan)
    : files_(files), dictionary_(dictionary), side_(side), options_(options), headed_(headed), out_(out),
      err_(err), where_looked_(where_looked), scan_(scan)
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

    OpenDictionary dictionary(files_, dictionary_, &side_);
    HitWriter writer(options_, typed, word.search(), out_, side_);
    std::string_view whole_words = whole_word_text(options_, word);
    bool ranked = !whole_words.empty();
    RankedHits ranking(whole_words, side_.english ? &*side_.english : nullptr);
    WordSink& sink = ranked ? static_cast<WordSink&>(ranking) : writer;
    WordOutcome outcome;
    bool write_ok = true;
    int write_errno = 0;
    if (scan_ == Scan::fast && hit_lines && !ranked && matches_every_record(word)) {
        Listing listing = list_every_record(dictionary, record_, side_, out_);
        outcome.own = listing.search;
        write_ok = listing.write_ok;
        write_errno = listing.write_errno;
    } else {
        outcome = look_up_word(dictionary, record_, &side_, word, sink, {.forms = !options_.exact, .scan = scan_});
        write_ok = writer.write_ok();
        write_errno = writer.write_errno();
    }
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
        if (!options_.exact)
            add_words_of_form(dictionary, record_, side_, whole_words, ranking);
        ranking.hand_on(writer);
        counts.hits = ranking.count();
    }
    if (!write_ok)
        return {WordStatus::output_failed, write_errno};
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
    if (counts.hits == 0 && !options_.count && !options_.quiet && may_suggest(word))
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
