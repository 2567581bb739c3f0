// Participles and verbal nouns that hunspell keeps as roots of their own
// lead to the verb they are made from, marked, and only to that verb.
#include "mkdic/derived_words.h"
#include "mkdic/forms_table.h"
#include "mkdic/hunspell_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::test {
namespace {

using namespace vt::mkdic;

// A short passive (zadán, zadána, zadáno, zadány; psán …), third persons
// plural (dělají; tají of tajit and of tát; smějí of smát and of smět), an
// imperative (zdrav), a verb with no passive (bývá), the ne- prefix and the
// endings of an adjective (with its -ost noun) and of a noun.
const char* const affixes = "SET UTF-8\nPFX N Y 1\nPFX N 0 ne .\n"
                            "SFX T Y 4\nSFX T át án át\nSFX T át ána át\nSFX T át áno át\nSFX T át ány át\n"
                            "SFX L Y 4\nSFX L at án at\nSFX L at ána at\nSFX L at áno at\nSFX L at ány at\n"
                            "SFX P Y 1\nSFX P t jí at\nSFX I Y 2\nSFX I it 0 it\nSFX I it í it\n"
                            "SFX F Y 1\nSFX F át ají át\nSFX Q Y 2\nSFX Q át ějí át\nSFX Q ět ějí ět\n"
                            "SFX B Y 1\nSFX B at á at\n"
                            "SFX Y Y 2\nSFX Y ý á ý\nSFX Y ý ost ý\nSFX S Y 1\nSFX S 0 m í\n";

std::string mark(const FormOf& f)
{
    return form_mark(f.negated, f.derivation);
}

TEST(DerivedWords, LeadToTheVerbWhoseFormsTheyAreMadeOf)
{
    HunspellDictionary hunspell;
    hunspell.affixes = parse_affix_file(affixes);
    hunspell.words = parse_dic_file("28\nzadat/LN\nzadávat/LN\ndělat/LPN\npsát/T\nčekat/L\nzdravit/I\ntopit/L\n"
                                    "obrat/L\ntajit/I\ntát/F\nsmát/Q\nsmět/Q\nbývat/B\ndojet/B\ndojit/I\n"
                                    "zadaný/YN\nzadání/SN\nzadávaný/Y\ndělající/N\nnepsaný/Y\nčekaný/YN\nzdraví/S\n"
                                    "topený/Y\nobrání/S\ntající\nsmějící\nbývání/N\ndojení\nzadatelný/N\n");
    const std::vector<std::string> verbs = {"zadat", "dělat", "psát", "čekat", "zdravit", "topit se", "tajit",
                                            "tát",   "smět",  "bývat", "dojet"};
    std::vector<std::string> headwords = verbs;
    // obrat is a noun here (turnover), nečekaný a headword of its own
    headwords.insert(headwords.end(), {"obrat", "nečekaný"});
    std::vector<std::string> lines;
    for (const FormOf& f : forms_table(headwords, &hunspell, {}, {}, verbs))
        if (f.derivation != Derivation::none || f.headword == "nečekaný")
            lines.push_back(f.form + " " + f.headword + mark(f));
    const std::vector<std::string> expected = {
        // bývat has no passive: its noun is made back into it
        "bývání bývat (noun)",
        // the ne- forms of čekaný go to the ne- headword
        "čekaná čekat (part.)", "čekaný čekat (part.)", "dělající dělat (part.)",
        "nebývání bývat (ne-, noun)", "nečekaná nečekaný", "nedělající dělat (ne-, part.)",
        // nepsaný: ne- before psán
        "nepsaná psát (ne-, part.)", "nepsaný psát (ne-, part.)",
        // the adjective's -ost noun is no participle
        "nezadaná zadat (ne-, part.)", "nezadání zadat (ne-, noun)", "nezadáním zadat (ne-, noun)",
        "nezadaný zadat (ne-, part.)", "nezadatelný zadat (ne-, adj.)",
        // tající is of both verbs, both headwords; not smějící, which may be
        // of smát se, no verb of the list's
        "tající tajit (part.)", "tající tát (part.)",
        "zadaná zadat (part.)", "zadání zadat (noun)", "zadáním zadat (noun)",
        "zadaný zadat (part.)", "zadatelný zadat (adj.)",
        // not zadávaný, whose verb is not a headword; not zdraví, whose zdrav
        // is an imperative; not topený, whose verb is only topit se; not
        // dojení (milking), which may be of dojit
    };
    EXPECT_EQ(lines, expected);
}

// The verbs are the headwords with a sense that starts "to ".
TEST(DerivedWords, VerbsAreTheHeadwordsWithAToSense)
{
    const std::vector<Line> lines = {
        {"zadat", "to enter; to set", "zadat"}, {"obrat", "turnover; turn", "obrat"},
        {"drat", "wire", "drát"},               {"drat", "to tear", "drát"},
        {"mit", "money; to have", "mít"},
    };
    EXPECT_EQ(verb_headwords(lines), (std::vector<std::string>{"zadat", "drát", "mít"}));
}

}  // namespace
}  // namespace vt::test
