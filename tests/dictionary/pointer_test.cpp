#include "dictionary/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

// Each pointer found, as the text from its '(' to its ')' and the headword.
std::vector<std::string> found(std::string_view english)
{
    std::vector<std::string> shown;
    for (const Pointer& p : pointers_in(english))
        shown.push_back(std::string(english.substr(p.open, p.close + 1 - p.open)) + " " +
                        std::string(english.substr(p.headword, p.close - p.headword)));
    return shown;
}

TEST(PointersIn, BracketsThatNameAHeadwordOfAForm)
{
    struct Case {
        const char* english;
        std::vector<std::string> pointers;
    };
    const Case cases[] = {
        {"river (acc. of reka)", {"(acc. of reka) reka"}},
        {"takes (form of brat)", {"(form of brat) brat"}},
        {"go! (imperative of jit); went (past of jit)", {"(imperative of jit) jit", "(past of jit) jit"}},
        {"wrote (fem. pl. of psat)", {"(fem. pl. of psat) psat"}},
        {"him (g.,acc. of on)", {"(g.,acc. of on) on"}},
        {"a cup (full of tea)", {}},             // "full" names no form
        {"(of reka)", {}},                       // no word before "of"
        {"x (form of )", {}},                    // no headword after it
        {"x (form of (reka))", {}},              // a bracket inside: neither is one
        {"x (form of reka", {}},                 // never closed
        {"x (a (form of reka)", {"(form of reka) reka"}},
        {"x (form of reka) (y", {"(form of reka) reka"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(found(c.english), c.pointers) << c.english;
    }
}

}  // namespace
}  // namespace vt
