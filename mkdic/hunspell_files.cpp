/*
 * Turns a hunspell affix file and word list into lookup-ready structures. read_hunspell loads both
 * files as raw bytes, finds the character set in the affix text, converts both texts to UTF-8 and
 * hands each to its parser. The parsers cut the text into lines and blank-separated fields and
 * decode these into code points, so that a flag is one character whatever its byte length. Faults
 * travel as HunspellError: the parsers supply the line number, and read_hunspell puts the path in
 * front.
 */
#include "mkdic/hunspell_files.h"

#include "platform/charset.h"
#include "mkdic/input_file.h"
#include "mkdic/utf8.h"

namespace vt::mkdic {

namespace {

// Empty lines are kept, so an index into the result plus one is the line number in the file. A
// final newline adds no empty line after it. The views point into text, which must outlive them.
std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::vector<std::string_view> split_fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
        std::size_t start = p;
        while (p < line.size() && line[p] != ' ' && line[p] != '\t')
            ++p;
        if (p > start)
            fields.push_back(line.substr(start, p - start));
    }
    return fields;
}

// Takes the zero-based index and reports it one-based. It returns the error rather than throwing
// it, so each caller writes the throw itself.
HunspellError fault(std::size_t index, const std::string& what)
{
    return HunspellError("line " + std::to_string(index + 1) + ": " + what);
}

std::u32string code_points(std::string_view text, std::size_t index)
{
    std::optional<std::u32string> decoded = decode_utf8(text);
    if (!decoded)
        throw fault(index, "not UTF-8 in the character set named");
    return *decoded;
}

// "0" stands for nothing.
std::u32string affix_text(std::string_view field, std::size_t index)
{
    return field == "0" ? std::u32string() : code_points(field, index);
}

// Gives one element for each character position: "[^ae]y" becomes a negated set "ae" and then the
// set "y". A lone "." gives an empty list, while a dot among other characters becomes an element
// with any set.
std::vector<ConditionChar> parse_condition(std::u32string_view text, std::size_t index)
{
    std::vector<ConditionChar> condition;
    if (text == U".")
        return condition;
    for (std::size_t p = 0; p < text.size(); ++p) {
        ConditionChar c;
        if (text[p] == U'.') {
            c.any = true;
        } else if (text[p] == U'[') {
            std::size_t close = text.find(U']', p);
            if (close == std::u32string_view::npos)
                throw fault(index, "a condition's [ is never closed");
            std::u32string_view inside = text.substr(p + 1, close - p - 1);
            // Only a ^ right after the bracket negates; further in, it is an ordinary member of
            // the set.
            if (!inside.empty() && inside[0] == U'^') {
                c.negated = true;
                inside.remove_prefix(1);
            }
            c.set = inside;
            // The loop's own increment then steps past the closing bracket.
            p = close;
        } else {
            c.set = text.substr(p, 1);
        }
        condition.push_back(std::move(c));
    }
    return condition;
}

// The length is checked after decoding, so an accented letter of two bytes passes as one flag,
// while "AB" is refused.
char32_t one_flag(std::string_view field, std::size_t index)
{
    std::u32string flag = code_points(field, index);
    if (flag.size() != 1)
        throw fault(index, "a flag of more than one character (only FLAG char is read)");
    return flag[0];
}

// In "SFX A y ies/XY [^aeiou]y" the strip is "y", the affix "ies", the continuation flags "XY",
// and the last field the condition. Fields after the fifth are ignored.
AffixRule parse_rule(const std::vector<std::string_view>& fields, std::size_t index)
{
    if (fields.size() < 5)
        throw fault(index, "an affix rule needs its flag, strip, affix and condition");
    AffixRule rule;
    rule.strip = affix_text(fields[2], index);
    std::string_view add = fields[3];
    std::size_t slash = add.find('/');
    // The flags come off before affix_text sees the field, so "0/XY" still gives an empty affix
    // that carries flags.
    if (slash != std::string_view::npos) {
        rule.continuation = code_points(add.substr(slash + 1), index);
        add = add.substr(0, slash);
    }
    rule.add = affix_text(add, index);
    rule.condition = parse_condition(code_points(fields[4], index), index);
    return rule;
}

long count_field(std::string_view field, std::size_t index)
{
    long count = 0;
    if (field.empty())
        throw fault(index, "a count is missing");
    for (char c : field) {
        if (c < '0' || c > '9')
            throw fault(index, "\"" + std::string(field) + "\" is not a count");
        count = count * 10 + (c - '0');
        // Checked at every digit: count is at most 100000000 before a step, so the step reaches at
        // most 1000000009, which fits even a 32-bit long.
        if (count > 100000000)
            throw fault(index, "a count too large");
    }
    return count;
}

}  // namespace

AffixFile parse_affix_file(std::string_view text)
{
    AffixFile file;
    std::vector<std::string_view> lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string_view> fields = split_fields(lines[i]);
        if (fields.empty() || fields[0].starts_with("#"))
            continue;
        std::string_view key = fields[0];
        if (key == "FLAG" && fields.size() > 1 && fields[1] != "UTF-8")
            throw fault(i, "FLAG " + std::string(fields[1]) + " is not read, only flags of one character");
        if (key == "FORBIDDENWORD" && fields.size() > 1)
            file.forbidden = one_flag(fields[1], i);
        if (key != "PFX" && key != "SFX")
            continue;
        if (fields.size() < 4)
            throw fault(i, "an affix class needs its flag, Y or N and a count");
        char32_t flag = one_flag(fields[1], i);
        // Must come before classes[flag], which creates the entry. The test covers prefixes and
        // suffixes together, so one flag cannot name a class of each.
        if (file.classes.contains(flag))
            throw fault(i, "an affix class given twice");
        AffixClass& affixes = file.classes[flag];
        affixes.prefix = key == "PFX";
        affixes.cross_product = fields[2] == "Y";
        long count = count_field(fields[3], i);
        // The rules are read by moving the outer index, so the main loop resumes after the block.
        // They must follow the header without a gap: a blank or comment line among them is
        // refused. A rule beyond the count is taken for a new header, and its flag then counts as
        // given twice.
        for (long r = 0; r < count; ++r) {
            if (++i >= lines.size())
                throw fault(i - 1, "the file ends inside an affix class");
            std::vector<std::string_view> rule = split_fields(lines[i]);
            if (rule.size() < 2 || rule[0] != key || one_flag(rule[1], i) != flag)
                throw fault(i, "an affix class has fewer rules than its count");
            affixes.rules.push_back(parse_rule(rule, i));
        }
    }
    return file;
}

std::vector<DicWord> parse_dic_file(std::string_view text)
{
    std::vector<std::string_view> lines = split_lines(text);
    if (lines.empty())
        throw HunspellError("an empty word list");
    std::vector<std::string_view> first = split_fields(lines[0]);
    // The count must be a number but is not used further; words are read to the end of the text.
    count_field(first.empty() ? std::string_view() : first[0], 0);
    std::vector<DicWord> words;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // Whatever follows the first blank is dropped, and a line that starts with a blank is
        // passed over.
        std::size_t end = line.find_first_of(" \t");
        line = line.substr(0, end);
        if (line.empty())
            continue;
        // A slash after a backslash belongs to the word.
        std::string word;
        std::size_t p = 0;
        // "km\/h/AB" gives the word "km/h" and stops at the second slash, leaving "AB" as the
        // flags.
        for (; p < line.size() && line[p] != '/'; ++p) {
            if (line[p] == '\\' && p + 1 < line.size() && line[p + 1] == '/')
                ++p;
            word += line[p];
        }
        DicWord entry;
        entry.word = code_points(word, i);
        if (p < line.size())
            entry.flags = code_points(line.substr(p + 1), i);
        words.push_back(std::move(entry));
    }
    return words;
}

namespace {

// ISO8859-2 from 0xA0 on; below it the set is ASCII and C1 controls.
constexpr char32_t latin2_upper_half[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

std::string read_whole(const std::string& path)
{
    try {
        return read_input(path);
    } catch (const std::runtime_error& e) {
        throw HunspellError(e.what());
    }
}

// Works on the unconverted bytes, since the conversion needs its answer. The first SET line with a
// value wins.
std::string named_charset(std::string_view affixes)
{
    for (std::string_view line : split_lines(affixes)) {
        std::vector<std::string_view> fields = split_fields(line);
        if (fields.size() > 1 && fields[0] == "SET")
            return std::string(fields[1]);
    }
    return "UTF-8";
}

std::string to_utf8(const std::string& text, const std::string& charset, const std::string& path)
{
    if (charset == "UTF-8")
        return text;
    if (charset != "ISO8859-2" && charset != "ISO-8859-2")
        throw HunspellError(path + ": SET " + charset + " is not read (UTF-8 or ISO8859-2)");
    std::string out;
    // Every code point in the table is below 0x800 and takes at most two bytes, so this room is
    // enough.
    out.reserve(text.size() * 2);
    for (char c : text) {
        // Where char is signed, a byte such as 0xE8 would be negative and pass the test below as
        // if it were ASCII. As unsigned it gives index 72, which is 0x010D (č).
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0xA0) {
            out += c;
            continue;
        }
        char32_t code_point = latin2_upper_half[byte - 0xA0];
        char utf8[4];
        out.append(utf8, utf8_encode(code_point, utf8));
    }
    return out;
}

std::string in_context(const std::string& path, const HunspellError& e)
{
    return path + ": " + e.what();
}

}  // namespace

HunspellDictionary read_hunspell(const std::string& dir, std::string_view name)
{
    std::string aff_path = dir + "/" + std::string(name) + ".aff";
    std::string dic_path = dir + "/" + std::string(name) + ".dic";
    std::string affixes = read_whole(aff_path);
    std::string words = read_whole(dic_path);
    // The word list names no character set here; the affix file's holds for both.
    std::string charset = named_charset(affixes);
    HunspellDictionary dictionary;
    try {
        dictionary.affixes = parse_affix_file(to_utf8(affixes, charset, aff_path));
    } catch (const HunspellError& e) {
        throw HunspellError(in_context(aff_path, e));
    }
    try {
        dictionary.words = parse_dic_file(to_utf8(words, charset, dic_path));
    } catch (const HunspellError& e) {
        throw HunspellError(in_context(dic_path, e));
    }
    return dictionary;
}

}  // namespace vt::mkdic
