/*
 * Turns the forms file's entries for a word into the headwords to search for, and tells which
 * records found by such a search belong to the headword. Accents narrow both steps where they are
 * known. Where they are not, every form and every record passes.
 */
#include "dictionary/form_headwords.h"

#include "platform/charset.h"
#include "dictionary/record.h"

#include <unordered_set>

namespace vt {

bool typed_with_accents(std::string_view typed)
{
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

std::vector<HeadwordOfForm> headwords_of_form(const FormsFile& forms, const Word& word)
{
    std::string_view folded = word.folded();
    std::vector<FormEntry> found = forms.forms_of(folded);
    if (typed_with_accents(word.typed())) {
        std::string lowered = lower_utf8(word.typed());
        std::erase_if(found, [&](const FormEntry& f) { return f.form != lowered; });
    }
    std::vector<HeadwordOfForm> headwords;
    // Holds views into found's strings, so found must not change during the loop.
    std::unordered_set<std::string_view> seen;
    int unplaced = 0;
    for (const FormEntry& f : found) {
        std::string search = search_word_of(f.headword);
        if (search.empty() || search == folded)
            continue;  // the word's own hits show it
        // Eight entries without a place pass and the ninth is dropped; repeats of one headword
        // count too.
        if (f.at.place < 0 && ++unplaced > unplaced_headwords_limit)
            continue;
        if (seen.insert(f.headword).second) {
            headwords.push_back({f.headword, std::move(search), f.at, f.negated, f.derivation});
        } else if (f.derivation == Derivation::none) {
            // zadana from the prompt: zadána, a form of zadat itself, and
            // zadaná, its participle's; the plainer says it.
            for (HeadwordOfForm& h : headwords)
                if (h.headword == f.headword && h.negated == f.negated)
                    h.derivation = Derivation::none;
        }
    }
    return headwords;
}

bool record_of_headword(const AccentsFile* accents, const char* record, std::int32_t place,
                        std::string_view headword)
{
    if (accents == nullptr)
        return true;
    std::string_view spelled = accents->spelled(place);
    // With no spelling for this place, the record's own Czech part is compared.
    if (spelled.empty())
        spelled = parts_of(record).czech;
    return spelled == headword;
}

}  // namespace vt
