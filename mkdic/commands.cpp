#include "mkdic/commands.h"

#include "platform/file.h"
#include "mkdic/czech_order.h"
#include "mkdic/dictionary_writer.h"
#include "mkdic/freedict_source.h"
#include "mkdic/input_file.h"
#include "mkdic/lint.h"
#include "mkdic/record_layout.h"
#include "mkdic/side_files_writer.h"
#include "mkdic/source_first.h"
#include "mkdic/tsv_source.h"
#include "mkdic/turn_round.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vt::mkdic {

namespace {

// Czech parts that more than one headword stands for, each counted once.
long shared_czech_parts(const std::vector<Entry>& entries)
{
    // The keys and values are views into entries, which must not be changed or moved from while
    // these tables are in use.
    std::unordered_map<std::string_view, std::string_view> first_headword;
    std::unordered_set<std::string_view> shared;
    for (const Entry& entry : entries) {
        auto [at, added] = first_headword.try_emplace(entry.czech, entry.headword);
        // Each headword is compared with the first one seen for the Czech part. With headwords a,
        // a, b the part enters the set at b, and a further c adds nothing, as the set holds it
        // already.
        if (!added && at->second != entry.headword)
            shared.insert(entry.czech);
    }
    return static_cast<long>(shared.size());
}

std::vector<Line> lay_out_all(std::vector<Entry> entries, Report& report, Progress& progress)
{
    order_shared_headwords(entries);
    // Before the lines are made, so that its map and they are not held at once.
    report.shared_czech += shared_czech_parts(entries);
    LayoutCounts counts;
    std::vector<Line> lines;
    // Most entries make one line (FreeDict's 1.07 each, a ×10 list's 1.01).
    // Growing by doubling past a million would hold the old lines and twice
    // their room at once; room reserved and never touched costs no memory.
    lines.reserve(entries.size() + entries.size() / 4);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (Line& line : lay_out(entries[i], counts))
            lines.push_back(std::move(line));
        progress.update("laying out entries", i + 1, entries.size());
    }
    report.entries += static_cast<long>(entries.size());
    report.split_entries += counts.split_entries;
    report.broken_senses += counts.broken_senses;
    report.cuts += counts.cuts;
    return lines;
}

// Takes the entries over: once laid out into lines they are let go, so that
// the two are not held at once.
int write_and_report(std::vector<Entry> entries, Report& report, const std::string& output,
                     const FormsSources& forms, Streams streams, Progress& progress)
{
    try {
        // Apart, so that the entries are let go before the file is written.
        std::vector<Line> laid_out = lay_out_all(std::move(entries), report, progress);
        PreparedDictionary dictionary = prepare_dictionary(std::move(laid_out), output, report, progress);
        progress.stage("writing the accents and forms");
        SideFileSet set =
            write_side_files(dictionary.lines, output, dictionary.file.temporary(), dictionary.identity, forms, report);
        // The dictionary goes last: its side files are in place before it.
        set.files.push_back(std::move(dictionary.file));
        commit_files(set.files, set.stale);
    } catch (const std::exception& e) {
        progress.clear();
        std::fprintf(streams.err, "verbatrove-mkdic: %s\n", e.what());
        return status_faults;
    }
    progress.clear();
    print_report(streams.out, output, report);
    return status_done;
}

// Reads the source list into entries; returns 0, or the exit status after
// saying what is wrong with it.
int read_list(const std::string& source, Streams streams, TextCounts& text, std::vector<Entry>& entries)
{
    std::istringstream in;
    // Reading and parsing have separate try blocks because their statuses differ: a source that
    // cannot be read gives status_unreadable, one with a bad line gives status_faults and names
    // that line.
    try {
        in.str(read_input(source));
    } catch (const std::runtime_error& e) {
        std::fprintf(streams.err, "verbatrove-mkdic: %s\n", e.what());
        return status_unreadable;
    }
    try {
        entries = read_source_list(in, text);
    } catch (const SourceError& e) {
        std::fprintf(streams.err, "%s:%ld: %s\n", source.c_str(), e.line(), e.what());
        return status_faults;
    }
    if (entries.empty()) {
        std::fprintf(streams.err, "verbatrove-mkdic: %s: no entries\n", source.c_str());
        return status_faults;
    }
    // status_done is 0, which the callers rely on when they test for a status other than 0.
    return status_done;
}

}  // namespace

int compile_source_list(const std::string& source, const std::string& output, const FormsSources& forms,
                        Streams streams,
                        Progress& progress)
{
    Report report;
    TextCounts text;
    std::vector<Entry> entries;
    if (int status = read_list(source, streams, text, entries); status != 0)
        return status;
    report.unmappable = text.unmappable;
    return write_and_report(std::move(entries), report, output, forms, streams, progress);
}

// Debian's scowl (word lists graded by commonness); without it the senses
// keep the order FreeDict's own signals give.
constexpr const char* english_word_lists = "/usr/share/dict/scowl";

int compile_freedict(const std::string& dir, const std::string& source_list, const std::string& output,
                     const FormsSources& forms, Streams streams, Progress& progress)
{
    Report report;
    TextCounts text;
    TurnRoundCounts counts;
    std::vector<Entry> list;
    if (!source_list.empty())
        if (int status = read_list(source_list, streams, text, list); status != 0)
            return status;
    std::vector<Entry> entries;
    try {
        progress.stage("reading FreeDict");
        std::vector<FreeDictEntry> source = read_freedict(dir);
        progress.stage("turning round");
        entries = turn_round(source, text, counts, read_english_commonness(english_word_lists));
    } catch (const std::exception& e) {
        progress.clear();
        std::fprintf(streams.err, "verbatrove-mkdic: %s\n", e.what());
        return status_unreadable;
    }
    if (entries.empty()) {
        std::fprintf(streams.err, "verbatrove-mkdic: %s: no entries\n", dir.c_str());
        return status_faults;
    }
    SourceFirstCounts first;
    if (!source_list.empty())
        lead_with_source_list(entries, list, first);
    report.unmappable = text.unmappable;
    report.without_czech = counts.without_czech;
    report.merged = counts.merged;
    report.ordered = counts.ordered;
    report.list_led = source_list.empty() ? -1 : first.led;
    report.list_added = first.added;
    return write_and_report(std::move(entries), report, output, forms, streams, progress);
}

namespace {

std::string warning_summary(const WarningCounts& w)
{
    return std::to_string(w.total()) + " warnings (" + std::to_string(w.wide) + " wider than " +
           std::to_string(hit_width) + " columns, " + std::to_string(w.repeated) +
           " giving a sense twice, " + std::to_string(w.untypable) + " with a letter no typed word finds)";
}

}  // namespace

int check_file(const std::string& path, Streams streams)
{
    Files files;
    // Cleared first, so that a failure that sets no errno is not explained by a value left from an
    // earlier call.
    errno = 0;
    File* file = files.fopen(path.c_str(), "rb");
    if (file == nullptr) {
        std::fprintf(streams.err, "verbatrove-mkdic: %s\n", open_failure(path, errno).c_str());
        return status_unreadable;
    }
    LintResult lint = check_dictionary(*file);
    // Fetched while the file is still open, and tested before the findings are printed, so that a
    // lint of a partly read file is not passed off as a result.
    int read_error = file->read_error();
    files.fclose(file);
    if (read_error != 0) {
        std::fprintf(streams.err, "verbatrove-mkdic: %s: read error: %s\n", path.c_str(),
                     std::strerror(read_error));
        return status_unreadable;
    }
    for (const Finding& f : lint.findings)
        std::fprintf(streams.out, "%s:%ld: %s%s\n", path.c_str(), f.line, f.warning ? "warning: " : "",
                     f.message.c_str());
    // Empty exactly when there are no warnings, which the last line uses to choose the status. The
    // leading comma lets it follow either summary.
    std::string warnings = lint.warnings.total() == 0 ? "" : ", " + warning_summary(lint.warnings);
    // Faults outrank warnings: with 2 faults and 5 warnings the status is check_faults, and the
    // warnings show only in the output.
    if (lint.faults > 0) {
        std::fprintf(streams.out, "%s: %ld faults%s\n", path.c_str(), lint.faults, warnings.c_str());
        return check_faults;
    }
    std::fprintf(streams.out, "%s: %ld records, no faults%s\n", path.c_str(), lint.records, warnings.c_str());
    return warnings.empty() ? status_done : check_warnings;
}

}  // namespace vt::mkdic
