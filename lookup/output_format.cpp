/*
 * Builds the lines and JSON objects of the output by appending to a string the caller owns;
 * nothing is written to a descriptor here. Two encodings meet: record and search text is in code
 * page bytes and passes through append_pc_text, while typed words, spelled forms and headwords are
 * already UTF-8 and are appended as they are. The JSON functions convert first and escape second,
 * and each ends its object with a newline, so every object stands on one line.
 */
#include "lookup/output_format.h"

#include "dictionary/pointer.h"
#include "dictionary/side_file_format.h"
#include "platform/charset.h"
#include "platform/glyph_bytes.h"
#include "dictionary/record.h"
#include "lookup/word_argument.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace vt::lookup {

namespace {

// Drops the closing newline, so that callers can add their own after the text. The view points
// into record, which must end in a NUL and outlive it.
std::string_view display_form_text(const char* record)
{
    std::string_view form = record;
    if (!form.empty() && form.back() == '\n')
        form.remove_suffix(1);
    return form;
}

void append_number(std::string& out, long value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters and the NUL one more, so
    // 24 bytes are enough.
    char digits[24];
    int length = std::snprintf(digits, sizeof digits, "%ld", value);
    out.append(digits, static_cast<std::size_t>(length));
}

void append_json_pc_string(std::string& out, std::string_view pc)
{
    // Control bytes have become glyphs before the escaping sees them, which leaves mainly quotes
    // and backslashes to escape.
    std::string utf8;
    append_pc_text(utf8, pc);
    append_json_string(out, utf8);
}

}  // namespace

void append_pc_text(std::string& out, std::string_view pc)
{
    while (!pc.empty()) {
        // Plain ASCII is the same in both encodings, so a whole run is copied at once. The byte
        // that stops the run goes through the glyph table, so each turn takes at least one byte
        // and the loop ends.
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
        // Without the cast, bytes of multibyte characters could be negative where char is signed,
        // and would pass for controls below 0x20.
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

// How many characters of UTF-8 text holds.
std::size_t characters(std::string_view text)
{
    // Counts the bytes that do not continue a character (10xxxxxx): "řeku" is five bytes but four
    // characters.
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// english, a record's English part, with each of pieces in place of the
// bytes it spells, where it spells them.
void append_spelled_text(std::string& out, std::string_view english, std::string_view pieces)
{
    std::size_t written = 0;
    while (std::optional<SpelledPiece> piece = next_spelled_piece(pieces)) {
        // A character of the spelling stands for one byte of the record, so "řeku" replaces four
        // bytes, not five.
        std::size_t length = characters(piece->spelled);
        // A piece that overlaps the one before, runs past the end or does not fold to the bytes at
        // its place is skipped, and the record's own bytes are shown there. The offset is tested
        // against the size before the subtraction, which could otherwise wrap around.
        if (piece->offset < written || piece->offset > english.size() || length > english.size() - piece->offset ||
            !folds_to(piece->spelled, english.substr(piece->offset, length)))
            continue;
        append_pc_text(out, english.substr(written, piece->offset - written));
        out += piece->spelled;
        written = piece->offset + length;
    }
    append_pc_text(out, english.substr(written));
}

}  // namespace

void append_hit_line(std::string& out, const char* record, std::string_view spelled, std::string_view pieces)
{
    std::string_view form = display_form_text(record);
    DisplayParts parts = parts_of(form);
    // The glyphs are byte by byte, so a record shown as it is goes in one piece.
    if ((pieces.empty() || !parts.separated) && (spelled.empty() || !parts.separated)) {
        append_pc_text(out, form);
        out += '\n';
        return;
    }
    // spelled is UTF-8 already; the glyph table would garble it.
    if (!spelled.empty() && parts.separated)
        out += spelled;
    else
        append_pc_text(out, parts.czech);
    if (pieces.empty() || !parts.separated) {
        append_pc_text(out, form.substr(parts.czech.size()));
    } else {
        // Offsets in pieces count from the start of the English part, so the separator is written
        // on its own first. In "pes: dog" with the parts "pes" and "dog", english is 5 and the
        // text between is the two bytes from 3.
        std::size_t english = static_cast<std::size_t>(parts.english.data() - form.data());
        append_pc_text(out, form.substr(parts.czech.size(), english - parts.czech.size()));
        append_spelled_text(out, form.substr(english), pieces);
    }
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

void append_own_hits_line(std::string& out, std::string_view word, std::string_view search)
{
    // word is as typed, in UTF-8, but search holds code page bytes and needs converting.
    out += word;
    out += " \u2248 ";
    append_pc_text(out, search);
    out += '\n';
}

void append_word_header(std::string& out, std::string_view word)
{
    out += "== ";
    out += word;
    out += '\n';
}

// Three hits for pes give "3 pes" when named, else "3".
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
    // With no separate spelling the Czech part is repeated, so a script finds "accented" in every
    // object once accents are known.
    if (extras.accents_known) {
        out += ",\"accented\":";
        if (extras.spelled.empty())
            append_json_pc_string(out, czech);
        else
            append_json_string(out, extras.spelled);
    }
    out += ",\"english\":";
    append_json_pc_string(out, english);
    // negated and derivation describe the link to form_of, so they are left out for a direct hit
    // even if set.
    if (!extras.form_of.empty()) {
        out += ",\"form_of\":";
        append_json_string(out, extras.form_of);
        if (extras.negated)
            out += ",\"negated\":true";
        if (extras.derivation == Derivation::participle)
            out += ",\"derived\":\"participle\"";
        else if (extras.derivation == Derivation::verbal_noun)
            out += ",\"derived\":\"verbal noun\"";
        else if (extras.derivation == Derivation::adjective)
            out += ",\"derived\":\"adjective\"";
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
    // The comma goes before each headword but the first, so an empty list still gives a valid [].
    for (std::size_t i = 0; i < headwords.size(); ++i) {
        if (i > 0)
            out += ',';
        append_json_string(out, headwords[i]);
    }
    out += "]}\n";
}

}  // namespace vt::lookup
