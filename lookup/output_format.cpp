#include "lookup/output_format.h"

#include "dictionary/pointer.h"
#include "dictionary/side_file_format.h"
#include "platform/charset.h"
#include "platform/glyph_bytes.h"
#include "dictionary/record.h"
#include "lookup/word_argument.h"

#include <cstdio>
#include <cstring>

namespace vt::lookup {

namespace {

std::string_view display_form_text(const char* record)
{
    std::string_view form = record;
    if (!form.empty() && form.back() == '\n')
        form.remove_suffix(1);
    return form;
}

void append_number(std::string& out, long value)
{
    char digits[24];
    int length = std::snprintf(digits, sizeof digits, "%ld", value);
    out.append(digits, static_cast<std::size_t>(length));
}

void append_json_pc_string(std::string& out, std::string_view pc)
{
    std::string utf8;
    append_pc_text(utf8, pc);
    append_json_string(out, utf8);
}

}  // namespace

std::string_view next_pointed_headword(std::string_view& pointed)
{
    std::size_t tab = pointed.find('\t');
    std::string_view headword = pointed.substr(0, tab);
    pointed.remove_prefix(tab == std::string_view::npos ? pointed.size() : tab + 1);
    return headword;
}

void append_pc_text(std::string& out, std::string_view pc)
{
    while (!pc.empty()) {
        std::size_t run = printable_ascii_prefix(pc);
        out.append(pc.data(), run);
        pc.remove_prefix(run);
        if (pc.empty())
            break;
        const GlyphBytes& glyphs = utf8_glyphs();
        auto b = static_cast<unsigned char>(pc.front());
        out.append(glyphs.bytes[b], glyphs.length[b]);
        pc.remove_prefix(1);
    }
}

void append_json_string(std::string& out, std::string_view utf8)
{
    out += '"';
    for (char c : utf8) {
        auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", b);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

namespace {

// text, with each pointer's folded headword as pointed spells it, where it
// spells that one.
void append_pointed_text(std::string& out, std::string_view text, std::string_view pointed)
{
    // Most records point to no headword: no pointer need be looked for.
    if (pointed.empty()) {
        append_pc_text(out, text);
        return;
    }
    std::size_t written = 0;
    for (const Pointer& p : pointers_in(text)) {
        std::string_view headword = next_pointed_headword(pointed);
        std::string_view folded = text.substr(p.headword, p.close - p.headword);
        if (headword.empty() || !folds_to(headword, folded) || !printable_utf8(headword))
            continue;
        append_pc_text(out, text.substr(written, p.headword - written));
        out += headword;
        written = p.close;
    }
    append_pc_text(out, text.substr(written));
}

}  // namespace

void append_hit_line(std::string& out, const char* record, std::string_view spelled, std::string_view pointed)
{
    std::string_view form = display_form_text(record);
    DisplayParts parts = parts_of(form);
    // The glyphs are byte by byte, so a record shown as it is goes in one piece.
    if (pointed.empty() && (spelled.empty() || !parts.separated)) {
        append_pc_text(out, form);
        out += '\n';
        return;
    }
    if (!spelled.empty() && parts.separated)
        out += spelled;
    else
        append_pc_text(out, parts.czech);
    append_pointed_text(out, form.substr(parts.czech.size()), pointed);
    out += '\n';
}

void append_form_line(std::string& out, std::string_view word, std::string_view headword, bool negated,
                      Derivation derivation)
{
    out += word;
    out += " \u2192 ";
    out += headword;
    out += form_mark(negated, derivation);
    out += '\n';
}

void append_word_header(std::string& out, std::string_view word)
{
    out += "== ";
    out += word;
    out += '\n';
}

void append_count_line(std::string& out, const LookupCounts& counts, std::string_view word, bool named)
{
    append_number(out, counts.hits);
    if (named) {
        out += ' ';
        out += word;
    }
    out += '\n';
}

void append_hit_json(std::string& out, std::string_view word, const char* record, const HitExtras& extras)
{
    DisplayParts parts = parts_of(record);
    std::string_view czech = parts.czech;
    std::string_view english = parts.english;
    out += "{\"word\":";
    append_json_string(out, word);
    out += ",\"czech\":";
    append_json_pc_string(out, czech);
    if (extras.accents_known) {
        out += ",\"accented\":";
        if (extras.spelled.empty())
            append_json_pc_string(out, czech);
        else
            append_json_string(out, extras.spelled);
    }
    out += ",\"english\":";
    append_json_pc_string(out, english);
    if (!extras.form_of.empty()) {
        out += ",\"form_of\":";
        append_json_string(out, extras.form_of);
        if (extras.negated)
            out += ",\"negated\":true";
        if (extras.derivation == Derivation::participle)
            out += ",\"derived\":\"participle\"";
        else if (extras.derivation == Derivation::verbal_noun)
            out += ",\"derived\":\"verbal noun\"";
    }
    out += "}\n";
}

void append_counts_json(std::string& out, std::string_view word, const char* search,
                        const LookupCounts& counts)
{
    out += "{\"word\":";
    append_json_string(out, word);
    out += ",\"search\":";
    append_json_pc_string(out, search);
    out += ",\"hits\":";
    append_number(out, counts.hits);
    out += ",\"records\":";
    append_number(out, counts.totrecs);
    out += "}\n";
}

std::string suggestion_message(std::string_view word, const std::vector<std::string>& headwords)
{
    std::string message = "no " + quoted(word) + "; did you mean: ";
    for (std::size_t i = 0; i < headwords.size(); ++i) {
        if (i > 0)
            message += ", ";
        message += headwords[i];
    }
    return message + "?";
}

void append_suggestions_json(std::string& out, std::string_view word,
                             const std::vector<std::string>& headwords)
{
    out += "{\"word\":";
    append_json_string(out, word);
    out += ",\"suggestions\":[";
    for (std::size_t i = 0; i < headwords.size(); ++i) {
        if (i > 0)
            out += ',';
        append_json_string(out, headwords[i]);
    }
    out += "]}\n";
}

}  // namespace vt::lookup
