/*
 * Strips bracketed text from a sense in one pass that tracks nesting depth, then tidies the blanks
 * and lowers the first letter of a phrase, so that senses differing only in these compare equal.
 */
#include "mkdic/rendering.h"

#include "mkdic/pc_text.h"

namespace vt::mkdic {

namespace {

bool opens(char c)
{
    return c == '(' || c == '[';
}

bool closes(char c)
{
    return c == ')' || c == ']';
}

// '.', '?' and the substitute for '!' end a sentence.
bool ends_sentence(char c)
{
    return c == '.' || c == '?' || c == '\xAD';
}

}  // namespace

std::string rendering(std::string_view sense)
{
    std::string text;
    int depth = 0;
    for (char c : sense) {
        if (opens(c)) {
            ++depth;
        } else if (closes(c) && depth > 0) {
            // A closing bracket with none open does not come here: it stays in the text.
            --depth;
        } else if (depth == 0) {
            if (c == ' ' && (text.empty() || text.back() == ' '))
                continue;
            text += c;
        }
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // True only for text that is not empty, so text[0] below exists.
    bool phrase = text.find(' ') != std::string::npos || (!text.empty() && ends_sentence(text.back()));
    if (phrase)
        text[0] = lower_pc(text[0]);
    return text;
}

}  // namespace vt::mkdic
