/*
 * Turns lines into a finished dictionary file: sorts them, writes each in its shortest encoding
 * while hashing the bytes, and ends with a trailer that carries the hash. The result is then read
 * back under its temporary name, once record by record against the lines and once through the
 * lint. A mismatch, a read error or a lint fault is thrown, so the file is not committed; warnings
 * only go to the report.
 */
#include "mkdic/dictionary_writer.h"

#include "platform/file.h"
#include "dictionary/record.h"
#include "dictionary/side_file_format.h"
#include "mkdic/czech_order.h"
#include "mkdic/line_encoder.h"
#include "mkdic/lint.h"
#include "mkdic/output_file.h"
#include "mkdic/record_layout.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vt::mkdic {

namespace {

std::string display_form(const Line& line)
{
    // Must match the text next_record gives to the byte, the newline included, as read_back
    // compares the two.
    return line.czech + ": " + line.english + "\n";
}

DictionaryIdentity write_lines(const std::vector<Line>& lines, std::FILE* out, Report& report, Progress& progress)
{
    IdentityHash identity;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string decoded = decoded_line(lines[i]);
        // The limit holds for the decoded text and its newline, however short the encoded line
        // turns out.
        if (decoded.size() + 1 > display_limit)
            throw std::runtime_error("record for \"" + lines[i].czech + "\" is longer than " +
                                     std::to_string(display_limit) + " bytes");
        std::string encoded = encode_shortest(decoded);
        encoded += '\n';
        std::fwrite(encoded.data(), 1, encoded.size(), out);
        // Covers each encoded line with its newline but not the trailer, which can only be made
        // once the hash is complete.
        identity.add(encoded);
        report.plain_bytes += static_cast<long>(decoded.size() + 1);
        report.shortest_bytes += static_cast<long>(encoded.size());
        // This encoding is never written; it is made for its length, to compare in the report.
        report.greedy_bytes += static_cast<long>(encode_greedy(decoded).size() + 1);
        progress.update("writing records", i + 1, lines.size());
    }
    report.records += static_cast<long>(lines.size());
    std::string trailer = set_trailer(identity.identity());
    std::fwrite(trailer.data(), 1, trailer.size(), out);
    return identity.identity();
}

// Every record of the file as the program reads it must be the one meant,
// and the lint must find no fault in it; what it warns of goes to the report.
// The file is read by the name `temporary` and named as `path`.
void read_back(const std::vector<Line>& lines, const std::string& temporary, const std::string& path,
               Report& report, Progress& progress)
{
    Files files;
    File* file = files.fopen(temporary.c_str(), "rt");
    if (file == nullptr)
        throw std::runtime_error(path + ": cannot be read back: " + std::strerror(errno));
    Record record = {};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string meant = display_form(lines[i]);
        if (!next_record(*file, record))
            throw std::runtime_error(path + ": ends before record " + std::to_string(i + 1));
        if (meant != record)
            throw std::runtime_error(path + ":" + std::to_string(i + 1) + ": reads back as \"" +
                                     std::string(record) + "\", not \"" + meant + "\"");
        progress.update("reading records back", i + 1, lines.size());
    }
    // One read past the last record must find nothing, so the reader has to stop at the trailer.
    if (next_record(*file, record))
        throw std::runtime_error(path + ": holds more records than were written");
    // A failed read can look like the end of the records, so the error is asked for separately.
    if (file->read_error() != 0)
        throw std::runtime_error(path + ": cannot be read back: " + std::strerror(file->read_error()));
    files.fclose(file);

    // Opened afresh in binary mode, so the lint starts at the first byte and sees the bytes
    // untranslated.
    file = files.fopen(temporary.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error(path + ": cannot be read back: " + std::strerror(errno));
    LintResult lint = check_dictionary(*file);
    // Taken before the file is closed, and tested before the findings, so that a broken read is
    // not reported as a fault in a record.
    int read_error = file->read_error();
    files.fclose(file);
    if (read_error != 0)
        throw std::runtime_error(path + ": cannot be read back: " + std::strerror(read_error));
    for (const Finding& f : lint.findings)
        if (!f.warning)
            throw std::runtime_error(path + ":" + std::to_string(f.line) + ": " + f.message);
    report.lint = lint.warnings;
}

}  // namespace

PreparedDictionary prepare_dictionary(std::vector<Line> lines, const std::string& path, Report& report,
                                      Progress& progress)
{
    sort_for_file(lines);
    DictionaryIdentity identity;
    // Both callbacks refer to locals, and the return below moves lines away, so they must have run
    // by the time the constructor is done.
    PendingFile file(
        path, [&](std::FILE* out) { identity = write_lines(lines, out, report, progress); },
        [&](const std::string& temporary) { read_back(lines, temporary, path, report, progress); });
    return {std::move(lines), identity, std::move(file)};
}

std::vector<Line> write_dictionary(std::vector<Line> lines, const std::string& path, Report& report,
                      Progress& progress)
{
    PreparedDictionary prepared = prepare_dictionary(std::move(lines), path, report, progress);
    std::vector<PendingFile> files;
    files.push_back(std::move(prepared.file));
    commit_files(files);
    return std::move(prepared.lines);
}

}  // namespace vt::mkdic
