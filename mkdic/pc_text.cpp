#include "mkdic/pc_text.h"

#include "platform/charset.h"

#include <vector>

namespace vt::mkdic {

const Substitute substitutes[14] = {
    {',', "; ", false},
    {';', "; ", false},
    {'"', "'", false},
    {'=', "\xF0", false},   // ≡
    {'#', "No.", false},
    {'\\', "|", false},
    {'/', "|", false},
    {'@', "(at)", false},
    {'+', "\xC5", false},   // ┼
    {'%', "pct", false},
    {'!', "\xAD", false},   // ¡
    {'_', "-", false},
    {':', "-", true},
    {'>', "\xAF", true},    // »
};

namespace {

// Characters that neither code page 437 nor the accent folding covers, or
// that read better as plain ASCII.
struct Fold {
    char32_t from;
    const char* to;
};
constexpr Fold punctuation_folds[] = {
    {U'\t', " "},     {0x00A0, " "},    {0x2002, " "},    {0x2003, " "},    {0x2009, " "},
    {0x00AD, ""},     {0x200B, ""},     {0x200C, ""},     {0x200D, ""},     {0xFEFF, ""},
    {0x00B8, ""},     {0x2010, "-"},    {0x2011, "-"},    {0x2012, "-"},    {0x2013, "-"},
    {0x2014, "-"},    {0x2015, "-"},    {0x2212, "-"},    {0x2018, "'"},    {0x2019, "'"},
    {0x201A, "'"},    {0x201B, "'"},    {0x2032, "'"},    {0x00B4, "'"},    {0x02BC, "'"},
    {0x201C, "\""},   {0x201D, "\""},   {0x201E, "\""},   {0x201F, "\""},   {0x2033, "\""},
    {0x2026, "..."},  {0x00D7, "x"},    {0x2022, "*"},    {0x20AC, "EUR"},  {0x00A9, "(c)"},
    {0x00AE, "(R)"},  {0x2122, "(TM)"}, {0x2192, "->"},   {0x2190, "<-"},   {0x0153, "oe"},
    {0x0152, "OE"},   {0x00B9, "1"},    {0x00B3, "3"},
};

const char* punctuation_fold(char32_t cp)
{
    for (const Fold& f : punctuation_folds)
        if (f.from == cp)
            return f.to;
    return nullptr;
}

// One character of a part being made: its byte of the PC set, and the
// character it stands for, the accented letter that the byte folds.
struct Cell {
    char pc;
    char32_t spelled;
};
using Cells = std::vector<Cell>;

void append_pc(Cells& out, std::string_view pc)
{
    for (char c : pc)
        out.push_back({c, cp437_glyphs[static_cast<unsigned char>(c)]});
}

// Both parts fold accented letters as the keyboard folds what is typed, so
// that every word shown can be typed.
Cells to_pc(std::u32string_view text, TextCounts& counts)
{
    Cells out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (const char* folded = punctuation_fold(cp)) {
            append_pc(out, folded);
            continue;
        }
        int byte = keyboard_char(cp);
        if (byte < 0) {
            append_pc(out, "?");
            ++counts.unmappable;
            continue;
        }
        out.push_back({static_cast<char>(byte), fold_diacritic(cp) != 0 ? cp : cp437_glyphs[byte]});
    }
    return out;
}

const Substitute* substitute_for(char c, bool in_czech_part)
{
    for (const Substitute& s : substitutes)
        if (s.from == c && (in_czech_part || !s.czech_only))
            return &s;
    return nullptr;
}

Cells with_substitutes(const Cells& pc, bool in_czech_part)
{
    Cells out;
    out.reserve(pc.size());
    for (std::size_t i = 0; i < pc.size(); ++i) {
        const Substitute* s = substitute_for(pc[i].pc, in_czech_part);
        if (s == nullptr) {
            out.push_back(pc[i]);
            continue;
        }
        append_pc(out, s->to);
        if ((pc[i].pc == ',' || pc[i].pc == ';') && i + 1 < pc.size() && pc[i + 1].pc == ' ')
            ++i;
    }
    return out;
}

// Blanks at either end dropped, runs of blanks made one; a ';' at the end
// goes too, since a ';' always reads with a blank after it.
Cells tidy_blanks(const Cells& text)
{
    Cells out;
    out.reserve(text.size());
    for (const Cell& c : text) {
        if (c.pc == ' ' && (out.empty() || out.back().pc == ' '))
            continue;
        out.push_back(c);
    }
    while (!out.empty() && (out.back().pc == ' ' || out.back().pc == ';'))
        out.pop_back();
    return out;
}

std::string pc_of(const Cells& cells)
{
    std::string out;
    out.reserve(cells.size());
    for (const Cell& c : cells)
        out += c.pc;
    return out;
}

std::string spelled_of(const Cells& cells)
{
    std::string out;
    for (const Cell& c : cells) {
        char bytes[4];
        out.append(bytes, utf8_encode(c.spelled, bytes));
    }
    return out;
}

Cells english_cells(std::u32string_view text, TextCounts& counts)
{
    return tidy_blanks(with_substitutes(to_pc(text, counts), false));
}

}  // namespace

std::string czech_part(std::u32string_view text, TextCounts& counts)
{
    std::string out = pc_of(tidy_blanks(with_substitutes(to_pc(text, counts), true)));
    for (char& c : out)
        c = lower_pc(c);
    // A separator cannot start a Czech part either: it reads as nothing
    // before it, and a cut of the part could leave only separators.
    std::size_t start = out.find_first_not_of("; ");
    return start == std::string::npos ? std::string() : out.substr(start);
}

std::string czech_note(std::u32string_view text, TextCounts& counts)
{
    return english_part(text, counts);
}

std::string english_part(std::u32string_view text, TextCounts& counts)
{
    return pc_of(english_cells(text, counts));
}

SpelledPart spelled_english_part(std::u32string_view text)
{
    TextCounts ignored;
    Cells cells = english_cells(text, ignored);
    return {pc_of(cells), spelled_of(cells)};
}

namespace {

// Upper-case letters of code page 437 beyond A-Z, with their lower case.
constexpr unsigned char upper_lower[][2] = {
    {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82},
    {0x92, 0x91}, {0x99, 0x94}, {0x9A, 0x81}, {0xA5, 0xA4},
};

}  // namespace

bool is_upper_pc(unsigned char byte)
{
    return lower_pc(static_cast<char>(byte)) != static_cast<char>(byte);
}

char lower_pc(char byte)
{
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<char>(byte + 32);
    for (const auto& pair : upper_lower)
        if (static_cast<unsigned char>(byte) == pair[0])
            return static_cast<char>(pair[1]);
    return byte;
}

}  // namespace vt::mkdic
