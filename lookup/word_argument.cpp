/*
 * Wraps make_word for words that do not come from the prompt: each problem it reports becomes an
 * error text with the typed word quoted, and an empty text means the word is ready.
 */
#include "lookup/word_argument.h"

#include "platform/charset.h"

#include <cstdio>

namespace vt::lookup {

namespace {

void append_hex_byte(std::string& out, unsigned char byte)
{
    // Room for the backslash, the x, two digits and the closing null.
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    out += text;
}

std::string code_point_name(char32_t c)
{
    char text[12];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

}  // namespace

std::string quoted(std::string_view typed)
{
    std::string out = "\"";
    while (!typed.empty()) {
        std::string_view rest = typed;
        char32_t c;
        if (utf8_decode(rest, c) && !is_control(c)) {
            out.append(typed.substr(0, typed.size() - rest.size()));
        } else {
            // Decoding may fail without moving rest on; one byte is then taken so that the loop
            // still ends. A tab, one decoded byte, comes out as \x09.
            std::size_t length = rest.size() < typed.size() ? typed.size() - rest.size() : 1;
            for (std::size_t i = 0; i < length; ++i)
                append_hex_byte(out, static_cast<unsigned char>(typed[i]));
            rest = typed.substr(length);
        }
        typed = rest;
    }
    return out + "\"";
}

std::string make_search_word(std::string_view typed, Word& word)
{
    WordProblem problem = make_word(typed, word);
    switch (problem.what) {
    case WordProblem::What::none:
        return {};
    case WordProblem::What::empty:
        return "\"\": an empty word";
    case WordProblem::What::not_utf8:
        return quoted(typed) + ": not valid UTF-8";
    case WordProblem::What::too_long:
        return quoted(typed) + ": longer than the prompt's " + std::to_string(line_max) + " characters";
    case WordProblem::What::no_key:
        break;
    }
    // Only no_key gets here. A control is named by its number alone, since printing it would upset
    // the message.
    std::string name = code_point_name(problem.code_point);
    if (!is_control(problem.code_point))
        name = std::string(problem.character) + " (" + name + ")";
    return quoted(typed) + ": " + name + " cannot be typed at the prompt";
}

}  // namespace vt::lookup
