/*
 * Pairs inflected English forms with the words of the dictionary's English they belong to. Those
 * words are first gathered from the lines into a set, and both sources are checked against it:
 * hunspell's entries, cut down to their inflecting flags and then expanded, and the built-in
 * irregular list, parsed anew on each call. The pairs of both go into one vector, which is sorted
 * and stripped of repeats at the end, so neither source has to know what the other gave.
 */
#include "mkdic/english_forms.h"

#include "mkdic/affix_expander.h"
#include "mkdic/forms_table.h"
#include "mkdic/sense_order.h"
#include "mkdic/utf8.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

namespace vt::mkdic {

// read_irregular_forms parses this and throws on an entry without a TAB or without forms. Forms go
// into the result as written here, with no lowering and no ASCII check, so they must be lowered
// ASCII already. A form may stand under several words: better is listed for good and for well, and
// can give a pair for each.
const char* const irregular_english =
    "be\tam is are was were been being\n"
    "have\thas had having\n"
    "do\tdoes did done doing\n"
    "go\tgoes went gone going\n"
    "come\tcame coming\n"
    "see\tsaw seen\n"
    "eat\tate eaten\n"
    "drink\tdrank drunk\n"
    "write\twrote written\n"
    "speak\tspoke spoken\n"
    "take\ttook taken\n"
    "give\tgave given\n"
    "get\tgot gotten\n"
    "make\tmade\n"
    "know\tknew known\n"
    "think\tthought\n"
    "buy\tbought\n"
    "bring\tbrought\n"
    "teach\ttaught\n"
    "catch\tcaught\n"
    "fight\tfought\n"
    "find\tfound\n"
    "say\tsaid\n"
    "tell\ttold\n"
    "sell\tsold\n"
    "feel\tfelt\n"
    "keep\tkept\n"
    "sleep\tslept\n"
    "leave\tleft\n"
    "meet\tmet\n"
    "lose\tlost\n"
    "mean\tmeant\n"
    "send\tsent\n"
    "spend\tspent\n"
    "build\tbuilt\n"
    "stand\tstood\n"
    "understand\tunderstood\n"
    "sit\tsat\n"
    "run\tran\n"
    "swim\tswam swum\n"
    "sing\tsang sung\n"
    "ring\trang rung\n"
    "begin\tbegan begun\n"
    "drive\tdrove driven\n"
    "ride\trode ridden\n"
    "rise\trose risen\n"
    "fall\tfell fallen\n"
    "forget\tforgot forgotten\n"
    "choose\tchose chosen\n"
    "break\tbroke broken\n"
    "wake\twoke woken\n"
    "steal\tstole stolen\n"
    "wear\twore worn\n"
    "tear\ttore torn\n"
    "bear\tbore born borne\n"
    "fly\tflew flown\n"
    "grow\tgrew grown\n"
    "throw\tthrew thrown\n"
    "draw\tdrew drawn\n"
    "blow\tblew blown\n"
    "show\tshown\n"
    "hide\thid hidden\n"
    "bite\tbit bitten\n"
    "lie\tlay lain\n"
    "lay\tlaid\n"
    "pay\tpaid\n"
    "hold\theld\n"
    "hear\theard\n"
    "win\twon\n"
    "shine\tshone\n"
    "shoot\tshot\n"
    "feed\tfed\n"
    "lead\tled\n"
    "light\tlit\n"
    "hang\thung\n"
    "dig\tdug\n"
    "stick\tstuck\n"
    "strike\tstruck\n"
    "swing\tswung\n"
    "become\tbecame\n"
    "forgive\tforgave forgiven\n"
    "child\tchildren\n"
    "man\tmen\n"
    "woman\twomen\n"
    "person\tpeople\n"
    "foot\tfeet\n"
    "tooth\tteeth\n"
    "goose\tgeese\n"
    "mouse\tmice\n"
    "ox\toxen\n"
    "knife\tknives\n"
    "wife\twives\n"
    "life\tlives\n"
    "leaf\tleaves\n"
    "half\thalves\n"
    "wolf\twolves\n"
    "shelf\tshelves\n"
    "thief\tthieves\n"
    "loaf\tloaves\n"
    "good\tbetter best\n"
    "well\tbetter best\n"
    "bad\tworse worst\n"
    "far\tfarther further farthest furthest\n"
    "little\tless least\n"
    "much\tmore most\n"
    "many\tmore most\n";

namespace {

// False for empty text, so a caller may read the first letter once this holds. One apostrophe,
// hyphen or accented letter rules out the whole text.
bool ascii_word(std::u32string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    });
}

// Only for text that ascii_word accepts: each character is cut to one byte, which would garble a
// letter beyond ASCII.
std::string lowered(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text)
        out += static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
    return out;
}

// en_US's flags of the inflections: S plural or third person, D past, G
// -ing, T superlative, and R comparative where T shows an adjective (else R
// makes a doer: walker). Its other flags make other words (-ness, -ly,
// -able, un-, re-), which may mean something else, even the opposite.
std::u32string inflection_flags(std::u32string_view flags)
{
    // Looked for before the loop, since R may stand ahead of T: RSDG keeps SDG, while RT keeps
    // both.
    bool adjective = flags.find(U'T') != std::u32string_view::npos;
    std::u32string kept;
    for (char32_t flag : flags)
        if (flag == U'S' || flag == U'D' || flag == U'G' || flag == U'T' || (flag == U'R' && adjective))
            kept += flag;
    return kept;
}

std::unordered_set<std::string> words_of(const std::vector<Line>& lines)
{
    std::unordered_set<std::string> words;
    for (const Line& line : lines)
        for (std::string& word : english_words(line.english))
            words.insert(std::move(word));
    return words;
}

}  // namespace

std::vector<EnglishForm> english_forms(const std::vector<Line>& lines, const HunspellDictionary* hunspell)
{
    std::unordered_set<std::string> words = words_of(lines);
    std::vector<EnglishForm> forms;
    if (hunspell != nullptr) {
        for (const DicWord& entry : hunspell->words) {
            // A name's forms are no common word's: "Will" gives no forms to will.
            if (!ascii_word(entry.word) || (entry.word[0] >= U'A' && entry.word[0] <= U'Z'))
                continue;
            // The set holds lowered words, so a capital further into the entry is lowered before
            // the lookup. Looking up first also spares the expansion of words the dictionary does
            // not use.
            std::string word = lowered(entry.word);
            if (!words.contains(word))
                continue;
            // A copy, so that the shared word list keeps its flags. Expanded with all of them,
            // happy could also give happiness.
            DicWord inflected{entry.word, inflection_flags(entry.flags)};
            // A form equal to the word itself, or with anything but letters in it, is dropped.
            // With house in the dictionary and S among its flags, houses is added as a form of
            // house.
            expand_word(hunspell->affixes, inflected, [&](const std::u32string& form) {
                if (ascii_word(form) && lowered(form) != word)
                    forms.push_back({lowered(form), word});
            }, Expansion::single_suffix);
        }
    }
    std::istringstream irregular(irregular_english);
    // Runs with or without hunspell. Went is added here only if go stands in some line's English.
    for (const IrregularForms& listed : read_irregular_forms(irregular))
        if (words.contains(listed.headword))
            for (const std::string& form : listed.forms)
                forms.push_back({form, listed.headword});
    // Both fields take part in the order, as unique drops only neighbours: a pair given by
    // hunspell and by the irregular list must end up side by side. Better of good comes before
    // better of well, and both stay.
    std::sort(forms.begin(), forms.end(), [](const EnglishForm& a, const EnglishForm& b) {
        return a.form != b.form ? a.form < b.form : a.word < b.word;
    });
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

}  // namespace vt::mkdic
