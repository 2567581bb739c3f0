/*
 * Checks a dictionary file byte by byte and gathers what it finds as faults and warnings. The
 * reading loop undoes CR LF as text mode would, hashes the raw bytes for the set trailer, and
 * hands each finished line to a Checker. The Checker decodes the line, splits it into its Czech
 * and English parts and tests each. It also remembers the highest first byte so far, so lines must
 * come to it in file order. A 0x1A ends the reading, and what follows it is looked at only as a
 * possible trailer.
 */
#include "mkdic/lint.h"

#include "platform/charset.h"
#include "dictionary/record.h"
#include "dictionary/side_file_format.h"
#include "mkdic/pc_text.h"
#include "mkdic/record_layout.h"
#include "mkdic/rendering.h"

#include <cstdio>
#include <set>

namespace vt::mkdic {

namespace {

// Quotes visible ASCII and gives the rest in hex, the blank included: 0x61 becomes 'a' in quotes,
// 0x20 becomes 0x20.
std::string shown(unsigned char byte)
{
    char text[8];
    if (byte >= 0x21 && byte < 0x7F)
        std::snprintf(text, sizeof text, "'%c'", byte);
    else
        std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// Expands each code character once; the expansion's own characters are not looked up again. The
// limits and the split below work on this longer text, not on the line as stored.
std::string decode(const std::string& line)
{
    std::string decoded;
    for (char c : line) {
        const char* expansion = expansion_of(c);
        if (expansion != nullptr)
            decoded += expansion;
        else
            decoded += c;
    }
    return decoded;
}

class Checker {
public:
    LintResult result;

    // One line as text mode gives it, without its newline.
    void check_line(long number, const std::string& line)
    {
        if (line.empty()) {
            report(number, "empty line");
            return;
        }
        ++result.records;
        if (line.find('\0') != std::string::npos)
            report(number, "NUL byte at column " + std::to_string(line.find('\0') + 1) +
                               " (the record's text ends there)");
        std::string decoded = decode(line);
        // The newline counts towards this limit but not towards the screen width tested next.
        if (decoded.size() + 1 > display_limit)
            report(number, "decodes to " + std::to_string(decoded.size() + 1) +
                               " bytes with its newline, more than " + std::to_string(display_limit));
        if (decoded.size() > hit_width) {
            ++result.warnings.wide;
            warn(number, "shows in " + std::to_string(decoded.size()) + " columns, more than " +
                             std::to_string(hit_width) + ": its hit line wraps on an 80-column screen");
        }
        if (decoded[0] != '<')
            report(number, "begins with " + shown(static_cast<unsigned char>(decoded[0])) +
                               ", not '<': the first character is dropped unread");
        // The search starts at 2 so that the Czech part has at least one character. In "<pes>dog"
        // the bracket is at 4, which gives "pes" and "dog"; in "<>dog" none is found.
        std::size_t bracket = decoded.find('>', 2);
        if (bracket == std::string::npos) {
            report(number, "no closing '>' after the Czech part: the record shows no ': '");
        } else {
            std::string czech = decoded.substr(1, bracket - 1);
            std::string english = decoded.substr(bracket + 1);
            check_czech_part(number, czech);
            check_letters(number, czech, english);
            check_senses(number, czech, english);
        }
        // The order is checked even when the closing bracket is missing, as it needs only the
        // character after the first.
        if (decoded.size() > 1)
            check_order(number, static_cast<unsigned char>(decoded[1]));
    }

    // Counts a fault and records it; the false marks it as no warning. Public because the reading
    // loop and the trailer check also find faults that belong to no complete line.
    void report(long number, std::string message)
    {
        ++result.faults;
        result.findings.push_back({number, std::move(message), false});
    }

private:
    // Leaves the fault count alone; each caller raises the counter for its own kind of warning.
    void warn(long number, std::string message)
    {
        result.findings.push_back({number, std::move(message), true});
    }

    // A letter with an accent cannot be typed: the keyboard gives its base
    // letter instead.
    void check_letters(long number, const std::string& czech, const std::string& english)
    {
        // Stops at the first accented letter, Czech part first, so a record adds at most one to
        // the untypable count.
        for (const std::string* part : {&czech, &english}) {
            for (char c : *part) {
                if (char base = pc_base_letter(static_cast<unsigned char>(c))) {
                    ++result.warnings.untypable;
                    warn(number, "accented letter " + shown(static_cast<unsigned char>(c)) + " in the " +
                                     (part == &czech ? "Czech" : "English") +
                                     " part: the keyboard types it as '" + std::string(1, base) +
                                     "', so no typed word finds it");
                    return;
                }
            }
        }
    }

    // The same English twice in one record. Records with the same Czech
    // part may still give the same English: they can stand for different
    // words that write alike without their accents.
    void check_senses(long number, const std::string& czech, const std::string& english)
    {
        std::set<std::string> seen;
        for (std::string_view sense : senses_of(english)) {
            if (sense.starts_with(continued) || sense.ends_with(continued))
                continue;  // a piece of a sense broken across records
            // Senses are compared as rendered, so two that are written differently but render
            // alike count as a repeat. Those that render to nothing are passed over.
            std::string text = rendering(sense);
            if (!text.empty() && !seen.insert(text).second) {
                ++result.warnings.repeated;
                warn(number, "gives \"" + text + "\" twice for \"" + czech + "\"");
                return;
            }
        }
    }

    void check_czech_part(long number, const std::string& czech)
    {
        if (czech.find(':') != std::string::npos)
            report(number, "':' in the Czech part: a Czech search takes it for the end of the word");
        for (char c : czech) {
            if (is_upper_pc(static_cast<unsigned char>(c))) {
                report(number, "upper-case " + shown(static_cast<unsigned char>(c)) +
                                   " in the Czech part: typed search words are lower case");
                // One report is enough for the record, however many capitals it has.
                break;
            }
        }
    }

    // A Czech search stops at the first record whose first byte, taken as
    // signed, is greater than its own: a record after such a one is lost to
    // the searches that begin with its byte.
    void check_order(long number, unsigned char first)
    {
        // Signed, so bytes from 0x80 up rank below all of ASCII: 0x80 is -128 and comes before 'a'
        // at 97.
        auto rank = static_cast<signed char>(first);
        if (highest_line_ > 0 && rank < highest_) {
            report(number, "out of order: begins with " + shown(first) + " after " +
                               shown(static_cast<unsigned char>(highest_)) + " on line " +
                               std::to_string(highest_line_) + ", so Czech searches beginning with " +
                               shown(first) + " stop before it");
            // A record out of order does not lower the mark. After records beginning a, c, b, b,
            // both b records are reported against the line of the c.
            return;
        }
        if (highest_line_ == 0 || rank > highest_) {
            highest_ = rank;
            highest_line_ = number;
        }
    }

    // Means nothing while highest_line_ is 0, which stands for no record seen yet; a plain 0 here
    // could be a real rank.
    signed char highest_ = 0;
    long highest_line_ = 0;
};

}  // namespace

namespace {

// What follows a 0x1A at a line start: nothing, or the trailer that names
// the records before it.
void check_end(File& file, const DictionaryIdentity& records, long number, Checker& checker)
{
    // The caller has already taken the 0x1A, so it is put back in front. Reading stops one byte
    // past the header limit, which bounds the work however much follows.
    std::string rest = "\x1A";
    for (int byte; rest.size() <= side_file_header_limit && (byte = file.getc()) != file_eof;)
        rest += static_cast<char>(byte);
    if (rest.size() == 1)
        return;
    std::optional<DictionaryIdentity> named = trailer_identity(rest, records.size);
    if (!named)
        checker.report(number, "byte 0x1A ends the file here: nothing after it is read");
    else if (*named != records)
        checker.report(number, "the set trailer names other records: side files made for these would be refused");
}

}  // namespace

LintResult check_dictionary(File& file)
{
    Checker checker;
    std::string line;
    long number = 1;
    bool cr = false;  // a CR read, not yet known to stand before a LF
    IdentityHash identity;
    for (int byte; (byte = file.getc()) != file_eof;) {
        // Tested before the byte is hashed, so the identity covers just the bytes ahead of the
        // 0x1A. A pending CR means the line has begun, and then this is no line start.
        if (byte == 0x1A && line.empty() && !cr) {
            check_end(file, identity.identity(), number, checker);
            return checker.result;
        }
        char c = static_cast<char>(byte);
        identity.add(std::string_view(&c, 1));
        // A CR is held back for one byte and dropped only before a LF: "a", CR, LF gives "a",
        // while "a", CR, "b" keeps its CR. The hash above has taken it either way.
        if (cr && byte != '\n')
            line += '\r';
        cr = byte == '\r';
        if (cr)
            continue;
        // Here the 0x1A falls inside a line; the piece before it is not checked as a record.
        if (byte == 0x1A) {
            bool more = file.getc() != file_eof;
            if (more || !line.empty())
                checker.report(number, "byte 0x1A ends the file here: nothing after it is read");
            return checker.result;
        }
        if (byte == '\n') {
            checker.check_line(number++, line);
            line.clear();
            continue;
        }
        line += static_cast<char>(byte);
    }
    // A CR still held at the end of the file belongs to the unfinished line, so even a lone one is
    // reported below.
    if (cr)
        line += '\r';
    if (!line.empty())
        checker.report(number, "no newline at the end of the last line: the line is never read");
    return checker.result;
}

}  // namespace vt::mkdic
