// Look-up benchmarks against the read limit: the dictionary file read in
// the blocks a look-up reads, its newlines counted and nothing else. Each
// case reports its throughput as a ratio to that limit, measured in the
// same run on the same file.
//
// Dictionaries: "full" (the sample, about 85,000 records), "x10" (each of
// its first-byte groups ten times over) and, when VERBATROVE_BENCH_DIC names
// a file, "real" (that file).
#include "bench/sample_dictionary.h"
#include "platform/file.h"
#include "platform/simd.h"
#include "dialogue/look_up.h"
#include "dictionary/record.h"
#include "dictionary/search.h"
#include "dictionary/side_file_format.h"
#include "dictionary/side_files.h"
#include "lookup/look_up_word.h"
#include "lookup/options.h"
#include "lookup/output.h"
#include "lookup/word_argument.h"
#include "tests/support/discard_console.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#if VT_SSE2
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt::bench {

namespace {

// One dictionary file in a folder of its own, and what the cases need to
// know about it.
class Dictionary {
public:
    Dictionary(std::string name, const std::string& bytes) : name_(std::move(name))
    {
        folder_.write(dictionary_name, bytes);
        size_ = bytes.size();
        survey(bytes);
    }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    const std::string& name() const { return name_; }
    int folder_fd() const { return folder_.fd(); }

    // The forms and accents files beside the dictionary file at path, put
    // beside this one; false when it has none.
    bool take_side_files(const std::string& path)
    {
        bool any = false;
        for (std::string_view extension : {forms_extension, accents_extension}) {
            std::error_code error;
            std::filesystem::copy_file(side_file_name(path, extension),
                                       side_file_name(folder_.path() + "/" + dictionary_name, extension), error);
            any = any || !error;
        }
        has_side_files_ = any;
        return any;
    }
    bool has_side_files() const { return has_side_files_; }
    std::size_t size() const { return size_; }
    std::size_t records() const { return records_; }
    // File bytes up to the end of the first `count` records.
    std::size_t bytes_of(std::size_t count) const
    {
        count = std::min(count, record_ends_.size());
        return count == 0 ? 0 : record_ends_[count - 1];
    }
    const std::string& first_group_word() const { return first_group_word_; }
    const std::string& largest_group_word() const { return largest_group_word_; }
    std::string largest_group_prefix() const { return std::string(1, largest_group_word_[0]) + "*"; }

private:
    void survey(const std::string& bytes);

    std::string name_;
    test::TempDir folder_;
    std::size_t size_ = 0;
    bool has_side_files_ = false;
    std::size_t records_ = 0;                // as next_record counts them
    std::vector<std::size_t> record_ends_;   // after each non-empty line
    std::string first_group_word_;
    std::string largest_group_word_;
};

// A Czech part that a typed word (lowered, no wildcards) matches exactly,
// and that prints plainly as a benchmark's label.
bool typeable(const std::string& czech)
{
    for (char c : czech)
        if (c < ' ' || c > '~' || (c >= 'A' && c <= 'Z') || c == '*' || c == '?' || c == '\\')
            return false;
    return !czech.empty();
}

// Where each record ends in the file, and a word from the first and from the
// largest first-byte group, read with the decoder itself.
void Dictionary::survey(const std::string& bytes)
{
    std::size_t line_start = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\n')
            continue;
        bool empty = at == line_start || (at == line_start + 1 && bytes[line_start] == '\r');
        if (!empty)
            record_ends_.push_back(at + 1);
        line_start = at + 1;
    }

    Files files(folder_.fd());
    File* file = files.fopen(dictionary_name, "rt");
    Record record;
    std::vector<std::string> czech;
    while (next_record(*file, record)) {
        const char* text = record;
        const char* colon = std::strchr(text, ':');
        czech.emplace_back(text, colon != nullptr ? colon : text + std::strlen(text) - 1);
    }
    files.fclose(file);
    records_ = czech.size();

    // Groups of records with the same first byte. The first group is the
    // first whose byte is a letter: a real dictionary may begin with a
    // group of signs.
    std::size_t best_start = 0, best_length = 0;
    for (std::size_t start = 0; start < czech.size();) {
        std::size_t end = start + 1;
        while (end < czech.size() && !czech[end].empty() && czech[end][0] == czech[start][0])
            ++end;
        bool letter = !czech[start].empty() && std::isalpha(static_cast<unsigned char>(czech[start][0]));
        for (std::size_t n = start; n < end && letter && first_group_word_.empty(); ++n)
            if (typeable(czech[n]))
                first_group_word_ = czech[n];
        if (end - start > best_length) {
            best_start = start;
            best_length = end - start;
        }
        start = end;
    }
    // The group's last word: the same in a file whose groups are repeated.
    for (std::size_t n = best_start + best_length; n > best_start && largest_group_word_.empty(); --n)
        if (typeable(czech[n - 1]))
            largest_group_word_ = czech[n - 1];
    if (first_group_word_.empty() || largest_group_word_.empty())
        throw std::runtime_error("no typeable Czech word in " + name_);
}

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The file opened as a look-up opens it and read in the same blocks, with
// nothing done to the bytes but counting the newlines with memchr.
std::size_t read_memchr_pass(Files& files)
{
    File* file = files.fopen(dictionary_name, "rt");
    std::size_t newlines = 0;
    for (std::span<const unsigned char> bytes; !(bytes = file->buffered()).empty();) {
        const unsigned char* p = bytes.data();
        const unsigned char* end = p + bytes.size();
        while ((p = static_cast<const unsigned char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) !=
               nullptr) {
            ++newlines;
            if (++p == end)
                break;
        }
        file->skip(bytes.size());
    }
    files.fclose(file);
    return newlines;
}

// Newlines sixteen bytes at a time: each byte of `counts` adds up the
// newlines at its place, up to 255 rounds, then the bytes are summed.
std::size_t count_newlines(const unsigned char* p, const unsigned char* end)
{
    std::size_t newlines = 0;
#if VT_SSE2
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        __m128i counts = _mm_setzero_si128();
        for (int round = 0; round < 255 && end - p >= 16; ++round, p += 16)
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lf));
        __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        newlines += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                    static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    return newlines + static_cast<std::size_t>(std::count(p, end, '\n'));
}

// The machine's limit for a look-up: the file opened as a look-up opens it
// and read in the same blocks, with nothing done to the bytes but counting
// the newlines in vector compares, the fastest plain pass found (memchr,
// below, takes a call per line; std::count's vector loop is slower too).
std::size_t read_limit_pass(Files& files)
{
    File* file = files.fopen(dictionary_name, "rt");
    std::size_t newlines = 0;
    for (std::span<const unsigned char> bytes; !(bytes = file->buffered()).empty();) {
        newlines += count_newlines(bytes.data(), bytes.data() + bytes.size());
        file->skip(bytes.size());
    }
    files.fclose(file);
    return newlines;
}

// The same blocks counted by std::count.
std::size_t read_count_pass(Files& files)
{
    File* file = files.fopen(dictionary_name, "rt");
    std::size_t newlines = 0;
    for (std::span<const unsigned char> bytes; !(bytes = file->buffered()).empty();) {
        newlines += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        file->skip(bytes.size());
    }
    files.fclose(file);
    return newlines;
}

// The file through the buffered reader one byte at a time, counting
// newlines: the fastest a decoder that takes each byte through getc can be.
std::size_t read_bytewise(Files& files)
{
    File* file = files.fopen(dictionary_name, "rt");
    std::size_t newlines = 0;
    {
        FileReader in(*file);
        for (int c; (c = in.getc()) != file_eof;)
            newlines += c == '\n';
    }
    files.fclose(file);
    return newlines;
}

// The same through File::getc, which keeps its place in the File: what the
// reader costs without FileReader.
std::size_t read_through_file_getc(Files& files)
{
    File* file = files.fopen(dictionary_name, "rt");
    std::size_t newlines = 0;
    for (int c; (c = file->getc()) != file_eof;)
        newlines += c == '\n';
    files.fclose(file);
    return newlines;
}

void report(benchmark::State& state, const Dictionary& d, std::size_t bytes, std::size_t records,
            double seconds)
{
    double per_lookup = seconds / static_cast<double>(state.iterations());
    state.counters["MB/s"] = static_cast<double>(bytes) / per_lookup / 1e6;
    state.counters["rec/s"] = static_cast<double>(records) / per_lookup;
    state.counters["read"] = static_cast<double>(bytes) / static_cast<double>(d.size());
}

template <std::size_t (*read)(Files&)>
void read_limit(benchmark::State& state, Dictionary* d)
{
    Files files(d->folder_fd());
    std::size_t newlines = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        newlines = read(files);
        benchmark::DoNotOptimize(newlines);
    }
    report(state, *d, d->size(), newlines, seconds_since(start));
}

// Each look-up is followed by one pass of the read limit, timed apart and
// left out of the case's time, so that the ratio compares the two under the
// same conditions even on a machine whose speed drifts.
void look_up_case(benchmark::State& state, Dictionary* d, std::string word, Scan scan)
{
    test::DiscardConsole con;
    Files files(d->folder_fd());
    Record record;
    auto length = static_cast<int16_t>(word.size());
    LookupCounts counts;
    double look_up_seconds = 0;
    double limit_seconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        counts = look_up(con, files, record, word.c_str(), length, scan);
        benchmark::DoNotOptimize(counts);
        double took = seconds_since(start);
        state.SetIterationTime(took);
        look_up_seconds += took;

        start = Clock::now();
        benchmark::DoNotOptimize(read_limit_pass(files));
        limit_seconds += seconds_since(start);
    }

    // A Czech search that stopped early also read the record that stopped it.
    auto examined = static_cast<std::size_t>(counts.totrecs);
    std::size_t read = examined < d->records() ? examined + 1 : examined;
    std::size_t bytes = d->bytes_of(read);
    report(state, *d, bytes, read, look_up_seconds);
    state.counters["hits"] = counts.hits;
    state.counters["vs_limit"] = (static_cast<double>(bytes) / look_up_seconds) /
                                 (static_cast<double>(d->size()) / limit_seconds);
    state.SetLabel(word);
}

// One word through verbatrove-lookup's look-up, its output kept in memory
// and dropped: for what a miss's suggestions and -w cost over the search,
// and the forms and accents files over a look-up without them.
void lookup_cli_case(benchmark::State& state, Dictionary* d, std::string word, lookup::Options options,
                     bool side_files)
{
    Files files(d->folder_fd());
    lookup::Output out;
    lookup::Output err;
    SideFiles side = side_files ? open_side_files(files, dictionary_name) : SideFiles{};
    lookup::WordLookUp look_up(files, dictionary_name, side, options, false, out, err);
    Word search;
    if (!lookup::make_search_word(word, search).empty())
        throw std::runtime_error("not a word: " + word);
    bool hit = false;
    auto start = Clock::now();
    for (auto _ : state) {
        hit = look_up.look_up(search).status == lookup::WordStatus::hit;
        out.text().clear();
        err.text().clear();
    }
    report(state, *d, d->size(), d->records(), seconds_since(start));
    state.counters["hit"] = hit;
    state.SetLabel(word);
}

void register_lookup_cli_cases(Dictionary& d)
{
    auto add = [&](const char* what, const std::string& word, auto set, bool side_files = false) {
        lookup::Options options;
        set(options);
        benchmark::RegisterBenchmark((d.name() + "/lookup_" + what).c_str(), lookup_cli_case, &d, word, options,
                                     side_files)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    // A word of the largest group with its last letter doubled: a miss that
    // reads as far as the group's word would.
    std::string miss = d.largest_group_word() + d.largest_group_word().back();
    add("miss_quiet", miss, [](lookup::Options& o) { o.quiet = true; });
    add("miss_suggesting", miss, [](lookup::Options&) {});
    add("english", "\\house", [](lookup::Options&) {});
    add("english_whole_word", "\\house", [](lookup::Options& o) { o.whole_word = true; });
    if (!d.has_side_files())
        return;
    // Each word with the forms and accents files and without them; -q so
    // that a form, which is a miss without the forms, is not suggested for.
    auto quiet = [](lookup::Options& o) { o.quiet = true; };
    for (const char* word : {"pes", "psa", "dům", "jsem"}) {
        add((std::string(word) + "_with_side_files").c_str(), word, quiet, true);
        add((std::string(word) + "_without").c_str(), word, quiet, false);
    }
}

void register_cases(Dictionary& d)
{
    auto add = [&](const char* what, auto fn, auto... args) {
        return benchmark::RegisterBenchmark((d.name() + "/" + what).c_str(), fn, &d, args...)
            ->Unit(benchmark::kMillisecond);
    };
    add("read_limit", read_limit<read_limit_pass>)->UseRealTime();
    add("read_memchr", read_limit<read_memchr_pass>)->UseRealTime();
    add("read_count", read_limit<read_count_pass>)->UseRealTime();
    add("read_bytewise", read_limit<read_bytewise>)->UseRealTime();
    add("read_file_getc", read_limit<read_through_file_getc>)->UseRealTime();
    auto add_case = [&](const char* what, const std::string& word, bool plain_too = false) {
        add(what, look_up_case, word, Scan::fast)->UseManualTime();
        if (plain_too)
            add((std::string(what) + "_plain").c_str(), look_up_case, word, Scan::plain)->UseManualTime();
    };
    add_case("czech_exact_largest_group", d.largest_group_word(), true);
    add_case("czech_exact_first_group", d.first_group_word());
    add_case("czech_prefix_largest_group", d.largest_group_prefix());
    add_case("czech_leading_wildcard", "?ara", true);
    add_case("english_found", "\\house", true);
    add_case("english_not_found", "\\housez", true);
    add_case("every_record", "*");
    register_lookup_cli_cases(d);
}

std::string read_whole(const char* path)
{
    std::string text = test::read_file(path);
    if (text.empty())
        throw std::runtime_error(std::string("cannot read ") + path);
    return text;
}

}  // namespace

}  // namespace vt::bench

int main(int argc, char** argv)
{
    using vt::bench::Dictionary;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::vector<std::unique_ptr<Dictionary>> dictionaries;
    dictionaries.push_back(std::make_unique<Dictionary>("full", vt::bench::sample_dictionary(1)));
    dictionaries.push_back(std::make_unique<Dictionary>("x10", vt::bench::sample_dictionary(10)));
    if (const char* real = std::getenv("VERBATROVE_BENCH_DIC"); real != nullptr && *real != '\0')
    {
        dictionaries.push_back(std::make_unique<Dictionary>("real", vt::bench::read_whole(real)));
        dictionaries.back()->take_side_files(real);
    }
    for (auto& d : dictionaries) {
        benchmark::AddCustomContext(d->name() + " dictionary", std::to_string(d->size()) + " bytes, " +
                                                                 std::to_string(d->records()) + " records");
        vt::bench::register_cases(*d);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
