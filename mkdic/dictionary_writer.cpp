#include "mkdic/dictionary_writer.h"

#include "console/file.h"
#include "dictionary/record.h"
#include "mkdic/czech_order.h"
#include "mkdic/line_encoder.h"
#include "mkdic/lint.h"
#include "mkdic/record_layout.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace vt::mkdic {

namespace {

// Why the last system call failed, as strerror says it.
std::string reason()
{
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

std::string display_form(const Line& line)
{
    return line.czech + ": " + line.english + "\n";
}

void write_lines(const std::vector<Line>& lines, const std::string& path, Report& report,
                 Progress& progress)
{
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error(path + ": cannot be written: " + reason());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string decoded = decoded_line(lines[i]);
        if (decoded.size() + 1 > display_limit)
            throw std::runtime_error("record for \"" + lines[i].czech + "\" is longer than " +
                                     std::to_string(display_limit) + " bytes");
        std::string encoded = encode_shortest(decoded);
        out << encoded << '\n';
        report.plain_bytes += static_cast<long>(decoded.size() + 1);
        report.shortest_bytes += static_cast<long>(encoded.size() + 1);
        report.greedy_bytes += static_cast<long>(encode_greedy(decoded).size() + 1);
        progress.update("writing records", i + 1, lines.size());
    }
    out.flush();
    out.close();
    if (!out)
        throw std::runtime_error(path + ": write failed: " + reason());
    report.records += static_cast<long>(lines.size());
}

// Every record of the file as the program reads it must be the one meant,
// and the lint must find no fault in it; what it warns of goes to the report.
void read_back(const std::vector<Line>& lines, const std::string& path, Report& report,
               Progress& progress)
{
    Files files;
    File* file = files.fopen(path.c_str(), "rt");
    if (file == nullptr)
        throw std::runtime_error(path + ": cannot be read back: " + reason());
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
    if (next_record(*file, record))
        throw std::runtime_error(path + ": holds more records than were written");
    files.fclose(file);

    file = files.fopen(path.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error(path + ": cannot be read back: " + reason());
    LintResult lint = check_dictionary(*file);
    files.fclose(file);
    for (const Finding& f : lint.findings)
        if (!f.warning)
            throw std::runtime_error(path + ":" + std::to_string(f.line) + ": " + f.message);
    report.lint = lint.warnings;
}

}  // namespace

void write_dictionary(std::vector<Line> lines, const std::string& path, Report& report,
                      Progress& progress)
{
    sort_for_file(lines);
    std::string temporary = path + ".new";
    try {
        write_lines(lines, temporary, report, progress);
        read_back(lines, temporary, report, progress);
    } catch (...) {
        std::remove(temporary.c_str());
        throw;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = reason();
        std::remove(temporary.c_str());
        throw std::runtime_error(path + ": cannot be replaced: " + why);
    }
}

}  // namespace vt::mkdic
