#include "mkdic/turn_round.h"

#include "mkdic/headword.h"
#include "mkdic/rendering.h"
#include "mkdic/sense_order.h"
#include "mkdic/spelled_notes.h"
#include "mkdic/utf8.h"
#include "mkdic/word_family.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace vt::mkdic {

namespace {

// FreeDict's Czech field labels and the short English ones shown for them.
// [eko] marks the terms of the environment (ALARA, emission, abundance),
// [ekon] and [ekonom] those of economics.
struct FieldLabel {
    const char* czech;
    const char* english;
};
constexpr FieldLabel field_labels[] = {
    {"eko", "env"},       {"ekon", "econ"},    {"ekonom", "econ"}, {"zem", "geog"},
    {"zeměp", "geog"},    {"mat", "math"},     {"hovor", "coll"},  {"hov", "coll"},
    {"it", "comp"},       {"poč", "comp"},     {"med", "med"},     {"amer", "US"},
    {"am", "US"},         {"tech", "tech"},    {"chem", "chem"},   {"jmén", "name"},
    {"jmen", "name"},     {"obec", "gen"},     {"slang", "slang"}, {"bio", "biol"},
    {"biol", "biol"},     {"bot", "bot"},      {"přen", "fig"},    {"id", "idiom"},
    {"idiom", "idiom"},   {"fráz", "phr"},     {"fyz", "phys"},    {"voj", "mil"},
    {"náb", "rel"},       {"zool", "zool"},    {"zoo", "zool"},    {"el", "electr"},
    {"zast", "archaic"},  {"hud", "mus"},      {"astr", "astron"}, {"astro", "astron"},
    {"brit", "GB"},       {"fin", "fin"},      {"hist", "hist"},   {"myt", "myth"},
    {"vulg", "vulg"},     {"sport", "sport"},  {"bás", "poet"},    {"práv", "law"},
    {"prav", "law"},      {"lingv", "ling"},   {"polit", "pol"},   {"geol", "geol"},
    {"let", "aviat"},     {"potr", "food"},    {"žert", "joc"},    {"kniž", "lit"},
    {"knižn", "lit"},     {"obsc", "obsc"},    {"neobv", "rare"},  {"psych", "psych"},
    {"aut", "motor"},     {"lod", "naut"},     {"meteo", "meteo"}, {"dět", "child"},
    {"žel", "rail"},      {"zeměděl", "agr"},  {"stav", "build"},  {"arch", "archit"},
    {"archit", "archit"}, {"min", "miner"},    {"miner", "miner"}, {"hut", "metal"},
    {"opt", "opt"},       {"bibl", "bibl"},    {"farm", "pharm"},  {"fil", "philos"},
    {"hanl", "derog"},    {"typogr", "print"}, {"sex", "sex"},     {"dřev", "wood"},
    {"text", "textile"},  {"pl", "pl"},        {"sg", "sg"},       {"lat", "Lat"},
    {"nám", "naut"},      {"uk", "GB"},        {"skot", "Scot"},   {"austr", "Austral"},
    {"aus", "Austral"},   {"astrol", "astrol"}, {"fig", "fig"},    {"form", "formal"},
    {"odb", "tech"},      {"ker", "ceram"},    {"karet", "cards"}, {"abstr", "abstr"},
};

// A label that no FreeDict entry writes in lower case is no label but a
// pronunciation slipped into the brackets ([pEnl]).
std::string field_label(std::string field, TextCounts& counts)
{
    if (field.ends_with('.'))
        field.pop_back();
    for (const FieldLabel& f : field_labels)
        if (field == f.czech)
            return f.english;
    if (std::any_of(field.begin(), field.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return {};
    auto text = decode_utf8(field);
    return text ? czech_note(*text, counts) : std::string();
}

// "n, pl" reads "n pl".
std::string pos_label(const std::string& pos)
{
    std::string label;
    for (char c : pos)
        if (c != ',')
            label += c;
    return label;
}

// Quotation marks around a headword would keep a typed word from finding it.
constexpr std::u32string_view blanks_and_quotes = U" \"'\u201E\u201C\u201D\u201A\u2018\u2019";

void add_headword(std::u32string& text, CzechSide& side)
{
    // Only the ends are trimmed; a quotation mark or blank inside the headword stays. Text of
    // nothing but these gives no headword, as between the commas of "a, , b".
    std::size_t first = text.find_first_not_of(blanks_and_quotes);
    std::size_t last = text.find_last_not_of(blanks_and_quotes);
    if (first != std::u32string::npos)
        side.headwords.push_back(text.substr(first, last - first + 1));
    // The caller collects the next headword in the same string, so it is emptied even when nothing
    // was added.
    text.clear();
}

// A Czech side that is no Czech word: a number ("2nd", "6 AM") or the
// English acronym copied (ASCII for ASCII).
bool no_czech_word(const std::u32string& headword, std::string_view english)
{
    if (headword.empty() || (headword[0] >= U'0' && headword[0] <= U'9'))
        return true;
    std::string letters;
    for (char32_t c : headword) {
        if (c >= U'A' && c <= U'Z')
            letters += static_cast<char>(c);
        else if (c != U'.' && c != U'-' && c != U'/' && c != U'&')
            return false;
    }
    std::string english_letters;
    for (char c : english)
        if (c != '.' && c != '-' && c != '/' && c != '&')
            english_letters += c;
    return letters.size() >= 2 && letters == english_letters;
}

}  // namespace

// Walks the text once with a bracket depth. At depth 0 characters go to the word, and a comma or
// semicolon ends it; deeper they go to the remark, commas included. Text on both sides of a
// bracket stays one headword, so "a (b) c" gives a and c in one, with both blanks between them.
CzechSide split_translation(std::u32string_view translation)
{
    CzechSide side;
    std::u32string word;
    std::u32string remark;
    int depth = 0;
    for (char32_t c : translation) {
        if (c == U'(') {
            // The depth is tested before it rises, so the outermost bracket is left out and inner
            // ones are kept: "a (b (c) d)" gives the remark "b (c) d". A closing bracket at depth
            // 0 is an ordinary character of the word.
            if (depth++ > 0)
                remark += c;
        } else if (c == U')' && depth > 0) {
            if (--depth > 0)
                remark += c;
            else {
                side.remarks.push_back(remark);
                remark.clear();
            }
        } else if (depth > 0) {
            remark += c;
        } else if (c == U',' || c == U';') {
            add_headword(word, side);
        } else {
            word += c;
        }
    }
    // A bracket never closed makes the rest of the translation a remark, rather than losing it.
    if (depth > 0)
        side.remarks.push_back(remark);
    add_headword(word, side);
    return side;
}

Sense sense_of(const FreeDictEntry& entry, const CzechSide& side, TextCounts& counts)
{
    Sense sense;
    auto english = decode_utf8(entry.english);
    sense.english = english ? english_part(*english, counts) : "?";
    if (!entry.pos.empty())
        sense.pos.push_back(pos_label(entry.pos));
    if (!entry.field.empty())
        if (std::string label = field_label(entry.field, counts); !label.empty())
            sense.fields.push_back(std::move(label));
    // A note that only repeats a headword ("bagr (bagr)") tells nothing.
    for (const std::u32string& remark : side.remarks) {
        std::string note = czech_note(remark, counts);
        bool repeats = std::any_of(side.headwords.begin(), side.headwords.end(), [&](const std::u32string& h) {
            return headword_key(h) == headword_key(remark);
        });
        if (!note.empty() && !repeats)
            sense.remarks.push_back(std::move(note));
    }
    return sense;
}

namespace {

// " (a b)" for {"a", "b"}, nothing for none.
std::string labels(const std::vector<std::string>& items, const char* open, const char* close)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? open : " ") + items[i];
    return items.empty() ? text : text + close;
}

}  // namespace

std::string sense_text(const Sense& sense)
{
    std::string text = sense.english + labels(sense.pos, " (", ")") + labels(sense.fields, " [", "]");
    for (const std::string& remark : sense.remarks)
        text += " (" + remark + ")";
    return text;
}

namespace {

void add_new(std::vector<std::string>& known, const std::vector<std::string>& more)
{
    for (const std::string& item : more)
        if (std::find(known.begin(), known.end(), item) == known.end())
            known.push_back(item);
}

std::vector<std::string> offensive_labels(const std::vector<std::string>& fields)
{
    std::vector<std::string> kept;
    for (const std::string& field : fields)
        if (offensive({field}))
            kept.push_back(field);
    return kept;
}

// Adds sense to senses, or its labels and notes to the sense there with the
// same English rendering, which keeps its own spelling. A field label stays
// only while every entry that gives the English has one: "water" given
// plain and as [env] is the everyday word, not a term of the environment.
// A label that says the word offends stays once any entry gave it.
void merge(std::vector<Sense>& senses, const Sense& sense, TurnRoundCounts& counts)
{
    std::string english = rendering(sense.english);
    for (Sense& known : senses) {
        if (rendering(known.english) != english)
            continue;
        ++counts.merged;
        known.given += sense.given;
        add_new(known.pos, sense.pos);
        if (known.fields.empty() || sense.fields.empty()) {
            std::vector<std::string> kept = offensive_labels(known.fields);
            add_new(kept, offensive_labels(sense.fields));
            known.fields = std::move(kept);
        } else
            add_new(known.fields, sense.fields);
        add_new(known.remarks, sense.remarks);
        return;
    }
    senses.push_back(sense);
}

// A headword such as "economics, normative" shows as two senses, its comma
// written "; ": each is merged on its own, with the labels of the whole.
std::vector<Sense> senses_given(const Sense& sense)
{
    std::vector<Sense> given;
    for (std::string_view english : senses_of(sense.english)) {
        // Copies the whole sense, then narrows its English to one part, so that labels, remarks
        // and count go with each part.
        given.push_back(sense);
        given.back().english = english;
    }
    return given;
}

}  // namespace

namespace {

// English that FreeDict labels as offending somewhere ("cunt" [obsc]), with
// that label.
using OffensiveEnglish = std::unordered_map<std::string, std::string>;

void note_offensive(const Sense& sense, OffensiveEnglish& offending)
{
    std::vector<std::string> labels = offensive_labels(sense.fields);
    if (!labels.empty())
        offending.emplace(rendering(sense.english), labels.front());
}

// A headword with an offending sense has its other senses of that English
// labelled so too, though an entry gave them plain: pochva is given "cunt"
// plain once and "pussy" [obsc]. A headword with none keeps its senses as
// given (osel: ass).
void label_offending(std::vector<Sense>& senses, const OffensiveEnglish& offending)
{
    if (std::none_of(senses.begin(), senses.end(), [](const Sense& s) { return offensive(s.fields); }))
        return;
    for (Sense& sense : senses) {
        auto label = offending.find(rendering(sense.english));
        if (label != offending.end() && !offensive(sense.fields))
            sense.fields.push_back(label->second);
    }
}

// One accented headword and what the entries that give it say.
struct Gathered {
    std::string czech;
    std::string headword;
    long entries = 0;  // FreeDict entries that give it
    std::vector<Sense> senses;
    std::vector<SpelledNote> notes = {};
};

bool negative_english(std::string_view english)
{
    for (std::string_view prefix : {"un", "in", "im", "il", "ir", "dis", "non"})
        if (english.size() > prefix.size() + 2 && english.starts_with(prefix))
            return true;
    return false;
}

// English that FreeDict gives both to a word and to its ne- word belongs to
// the ne- word, where a lost "ne" left it on the other (bezpečný:
// dangerous, možný: impossible). A word keeps such English only when it is
// all the word has and says nothing negative (stvůra and nestvůra: monster).
void leave_out_opposites(std::vector<Gathered>& gathered, const std::unordered_map<std::string, std::size_t>& by_headword)
{
    for (Gathered& g : gathered) {
        auto negative = decode_utf8("ne" + g.headword);
        auto at = negative ? by_headword.find(headword_key(*negative)) : by_headword.end();
        if (at == by_headword.end())
            continue;
        std::vector<std::string> theirs;
        for (const Sense& sense : gathered[at->second].senses)
            theirs.push_back(rendering(sense.english));
        auto shared = [&](const Sense& sense) {
            return std::find(theirs.begin(), theirs.end(), rendering(sense.english)) != theirs.end();
        };
        auto count = std::count_if(g.senses.begin(), g.senses.end(), shared);
        bool others = static_cast<std::size_t>(count) < g.senses.size();
        std::erase_if(g.senses, [&](const Sense& sense) {
            return shared(sense) && (others || negative_english(rendering(sense.english)));
        });
    }
}

// The Czech headwords (by their place in gathered) that each English
// rendering is given to, sorted.
using CzechOfEnglish = std::unordered_map<std::string, std::vector<std::size_t>>;

// Each sense's support (sense_order.h): the Czech words other than the
// headword itself that its English and each other sense's English share.
void count_support(std::vector<Sense>& senses, const CzechOfEnglish& czech_of)
{
    std::vector<const std::vector<std::size_t>*> given;
    for (const Sense& sense : senses) {
        auto at = czech_of.find(rendering(sense.english));
        given.push_back(at == czech_of.end() ? nullptr : &at->second);
    }
    for (std::size_t i = 0; i < senses.size(); ++i)
        senses[i].translations = given[i] == nullptr ? 1 : std::max<long>(1, static_cast<long>(given[i]->size()));
    std::vector<std::size_t> shared;
    for (std::size_t i = 0; i < senses.size(); ++i) {
        senses[i].support = 0;
        for (std::size_t j = 0; j < senses.size(); ++j) {
            if (i == j || given[i] == nullptr || given[j] == nullptr)
                continue;
            shared.clear();
            std::set_intersection(given[i]->begin(), given[i]->end(), given[j]->begin(), given[j]->end(),
                                  std::back_inserter(shared));
            senses[i].support += static_cast<long>(shared.size()) - 1;
        }
    }
}

// Each sense that the words formed from its headword share.
void mark_family_senses(std::vector<Gathered>& gathered)
{
    std::vector<FamilyWord> words;
    words.reserve(gathered.size());
    for (const Gathered& g : gathered) {
        words.push_back({g.headword, {}});
        for (const Sense& sense : g.senses)
            words.back().english.push_back(rendering(sense.english));
    }
    std::vector<std::vector<bool>> shared = family_senses(words);
    for (std::size_t i = 0; i < gathered.size(); ++i)
        for (std::size_t s = 0; s < gathered[i].senses.size(); ++s)
            gathered[i].senses[s].family = shared[i][s];
}

}  // namespace

std::vector<Entry> turn_round(const std::vector<FreeDictEntry>& entries, TextCounts& text,
                              TurnRoundCounts& counts, const EnglishCommonness& commonness)
{
    std::vector<Gathered> gathered;
    std::unordered_map<std::string, std::size_t> by_headword;
    EnglishWordCounts words;
    OffensiveEnglish offending;
    CzechOfEnglish czech_of;
    for (const FreeDictEntry& entry : entries) {
        auto translation = decode_utf8(entry.translation);
        CzechSide side = split_translation(translation ? *translation : std::u32string());
        std::vector<std::size_t> given_to;
        for (const std::u32string& headword : side.headwords) {
            if (no_czech_word(headword, entry.english))
                continue;
            std::string czech = czech_part(headword, text);
            if (czech.empty())
                continue;
            auto [at, added] = by_headword.try_emplace(headword_key(headword), gathered.size());
            if (added)
                gathered.push_back({std::move(czech), headword_text(headword), 0, {}});
            if (std::find(given_to.begin(), given_to.end(), at->second) == given_to.end())
                given_to.push_back(at->second);
        }
        if (given_to.empty()) {
            ++counts.without_czech;
            continue;
        }
        Sense whole = sense_of(entry, side, text);
        std::vector<SpelledNote> notes;
        for (const std::u32string& remark : side.remarks)
            add_notes(notes, whole_note(spelled_english_part(remark)));
        words.add_headword(whole.english);
        std::vector<Sense> given = senses_given(whole);
        for (const Sense& sense : given) {
            note_offensive(sense, offending);
            std::vector<std::size_t>& czech = czech_of[rendering(sense.english)];
            czech.insert(czech.end(), given_to.begin(), given_to.end());
        }
        for (std::size_t at : given_to) {
            ++gathered[at].entries;
            add_notes(gathered[at].notes, notes);
            for (const Sense& sense : given)
                merge(gathered[at].senses, sense, counts);
        }
    }
    for (auto& [english, czech] : czech_of) {
        std::sort(czech.begin(), czech.end());
        czech.erase(std::unique(czech.begin(), czech.end()), czech.end());
    }
    leave_out_opposites(gathered, by_headword);
    mark_family_senses(gathered);
    std::vector<Entry> result;
    result.reserve(gathered.size());
    for (Gathered& g : gathered) {
        if (g.senses.empty())
            continue;
        if (g.senses.size() > 1)
            ++counts.ordered;
        label_offending(g.senses, offending);
        count_support(g.senses, czech_of);
        order_senses(g.senses, words, commonness);
        result.push_back({std::move(g.czech), {}, std::move(g.headword), g.entries, std::move(g.notes), false});
        for (const Sense& sense : g.senses)
            result.back().senses.push_back(sense_text(sense));
    }
    return result;
}

}  // namespace vt::mkdic
