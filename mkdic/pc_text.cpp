#include "mkdic/pc_text.h"

#include "platform/charset.h"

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

// Both parts fold accented letters as the keyboard folds what is typed, so
// that every word shown can be typed.
std::string to_pc(std::u32string_view text, TextCounts& counts)
{
    std::string out;
    for (char32_t cp : text) {
        if (const char* folded = punctuation_fold(cp)) {
            out += folded;
            continue;
        }
        int byte = keyboard_char(cp);
        if (byte < 0) {
            out += '?';
            ++counts.unmappable;
            continue;
        }
        out += static_cast<char>(byte);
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

std::string with_substitutes(std::string_view pc, bool in_czech_part)
{
    std::string out;
    for (std::size_t i = 0; i < pc.size(); ++i) {
        const Substitute* s = substitute_for(pc[i], in_czech_part);
        if (s == nullptr) {
            out += pc[i];
            continue;
        }
        out += s->to;
        if ((pc[i] == ',' || pc[i] == ';') && i + 1 < pc.size() && pc[i + 1] == ' ')
            ++i;
    }
    return out;
}

// Blanks at either end dropped, runs of blanks made one; a ';' at the end
// goes too, since a ';' always reads with a blank after it.
std::string tidy_blanks(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ';'))
        out.pop_back();
    return out;
}

}  // namespace

std::string czech_part(std::u32string_view text, TextCounts& counts)
{
    std::string out = with_substitutes(to_pc(text, counts), true);
    for (char& c : out)
        c = lower_pc(c);
    out = tidy_blanks(out);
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
    return tidy_blanks(with_substitutes(to_pc(text, counts), false));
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
