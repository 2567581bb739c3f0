// The texts verbatrove-lookup writes, appended to a string: hit lines, the
// line that heads each word's hits, counts, and their JSON forms. Bytes of
// the dictionary (code page 437) come out as UTF-8 through the glyph table
// the terminal uses, every control byte as its glyph, so that no record can
// break a line or act on a terminal.
#pragma once

#include "dictionary/search.h"
#include "dictionary/side_file_format.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt::lookup {

// pc bytes as the UTF-8 of their glyphs.
void append_pc_text(std::string& out, std::string_view pc);

// utf8 as a JSON string, in double quotes, with ", \ and controls escaped.
void append_json_string(std::string& out, std::string_view utf8);

// The next of the TAB-separated headwords in pointed, taken off its start.
std::string_view next_pointed_headword(std::string_view& pointed);

// A record's display form ("pes: dog\n") as one line of UTF-8; with its
// Czech part as spelled in place of the folded one when spelled is not
// empty ("dům: house"), and the pieces of its English part as pieces
// spells them (side_file_format.h, SpelledPiece): "řeku: river (acc. of
// řeka)", "(pf.; impf. zavádět)".
void append_hit_line(std::string& out, const char* record, std::string_view spelled = {},
                     std::string_view pieces = {});

// "psa → pes": the line before the entries of a headword the word is a form
// of, "nemá → mít (ne-)" for a negated form, "zadaný → zadat (part.)" for a
// word made from it (form_mark). No entry holds →, code page 437's 0x1A,
// which ends a dictionary file.
void append_form_line(std::string& out, std::string_view word, std::string_view headword, bool negated = false,
                      Derivation derivation = Derivation::none);

// "témže ≈ temze": the line before the word's own hits that come after its
// form's groups, the word typed with accents and the search word that found
// them spelled otherwise (Temže). Such hits would read as the last group's.
void append_own_hits_line(std::string& out, std::string_view word, std::string_view search);

// "== WORD", the line before each word's hits when there are several words.
void append_word_header(std::string& out, std::string_view word);

// The number of hits, and after a blank the word when there are several.
void append_count_line(std::string& out, const LookupCounts& counts, std::string_view word, bool named);

// What a hit's JSON object holds beyond the record: the Czech part as
// spelled, when the dictionary's accents file is there, and the headword
// the word is a form of, in a form's group.
struct HitExtras {
    bool accents_known = false;
    std::string_view spelled;   // empty: the Czech part is spelled as shown
    std::string_view form_of;   // empty: a direct hit
    bool negated = false;       // the word is a negated form of form_of
    Derivation derivation = Derivation::none;  // a word made from form_of
};

// {"word":…,"czech":…,"english":…}: the Czech part is the display form up to
// its first colon, the English part what follows the separator ": ". With
// accents known "accented" follows "czech"; in a form's group "form_of"
// ends the object, and for a negated form "negated":true after it, for a
// word made from it "derived" and "participle", "verbal noun" or "adjective".
void append_hit_json(std::string& out, std::string_view word, const char* record, const HitExtras& extras = {});

// {"word":…,"search":…,"hits":…,"records":…}: the counts of one word, with
// the search word as it was looked up (folded and lowered).
void append_counts_json(std::string& out, std::string_view word, const char* search,
                        const LookupCounts& counts);

// The message for a word that found nothing, naming the headwords (UTF-8)
// closest to it: no "WORD"; did you mean: A, B?
std::string suggestion_message(std::string_view word, const std::vector<std::string>& headwords);

// {"word":…,"suggestions":[…]}: the same for --json.
void append_suggestions_json(std::string& out, std::string_view word,
                             const std::vector<std::string>& headwords);

}  // namespace vt::lookup
