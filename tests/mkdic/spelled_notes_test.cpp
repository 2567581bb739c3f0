// The notes the folding changed, and the pieces of a record they spell.
#include "mkdic/spelled_notes.h"

#include "mkdic/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::mkdic {
namespace {

SpelledPart part_of(const char* utf8)
{
    return spelled_english_part(*decode_utf8(utf8));
}

TEST(SpelledNotes, AListsBracketsThatTheFoldingChanged)
{
    EXPECT_EQ(bracket_notes(part_of("to introduce; to take (pf.; impf. zavádět)")),
              (std::vector<SpelledNote>{{"pf.; impf. zavadet", "pf.; impf. zavádět"}}));
    // a pointer names the headword as the dictionary spells it; a bracket
    // in plain ASCII, or outside brackets, is nothing to spell
    EXPECT_EQ(bracket_notes(part_of("river (acc. of řeka)")), std::vector<SpelledNote>{});
    EXPECT_EQ(bracket_notes(part_of("Plzeň (coll.)")), std::vector<SpelledNote>{});
    EXPECT_EQ(whole_note(part_of("část těla, ňadra")),
              (std::vector<SpelledNote>{{"cast tela; nadra", "část těla; ňadra"}}));
    EXPECT_EQ(whole_note(part_of("lovecky")), std::vector<SpelledNote>{});
}

TEST(SpelledNotes, SpellTheirWordsInsideBracketsOnly)
{
    const std::vector<SpelledNote> notes = {{"cast tela; nadra", "část těla; ňadra"},
                                            {"mesto v jihozapadni Kanade", "město v jihozápadní Kanadě"},
                                            {"pas", "pás"},
                                            {"pas", "pas"},
                                            {"kure", "kůře"},
                                            {"kure", "kuře"}};
    struct Case {
        const char* english;
        std::vector<std::pair<std::size_t, std::string>> pieces;
    };
    const Case cases[] = {
        {"tits (n) [vulg] (cast tela; nadra)", {{17, "část"}, {22, "těla"}, {28, "ňadra"}}},
        // a sense cut into two records: the bracket left open, the next
        // record going on inside it
        {"Calgary (mesto v jihozapadni...", {{9, "město"}, {17, "jihozápadní"}}},
        {"...Kanade); Cowtown Kanade", {{3, "Kanadě"}}},
        {"(pravidla (mesto))", {{11, "město"}}},
        // outside brackets it is English; "pas" is once spelled so, and
        // "kure" two ways
        {"mesto (pas) (kure)", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::size_t, std::string>> found;
        for (const SpelledPiece& piece : note_pieces(c.english, notes))
            found.push_back({piece.offset, std::string(piece.spelled)});
        EXPECT_EQ(found, c.pieces) << c.english;
    }
}

}  // namespace
}  // namespace vt::mkdic
