#include "lookup/word_argument.h"

#include "platform/charset.h"
#include "dictionary/search_word.h"

#include <cstdio>

namespace vt::lookup {

namespace {

bool is_control(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

void append_hex_byte(std::string& out, unsigned char byte)
{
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
            std::size_t length = rest.size() < typed.size() ? typed.size() - rest.size() : 1;
            for (std::size_t i = 0; i < length; ++i)
                append_hex_byte(out, static_cast<unsigned char>(typed[i]));
            rest = typed.substr(length);
        }
        typed = rest;
    }
    return out + "\"";
}

std::string make_search_word(std::string_view typed, SearchWord& word)
{
    if (typed.empty())
        return "\"\": an empty word";
    std::string_view rest = typed;
    int length = 0;
    while (!rest.empty()) {
        std::string_view character = rest;
        char32_t c;
        if (!utf8_decode(rest, c))
            return quoted(typed) + ": not valid UTF-8";
        int byte = keyboard_char(c);
        if (byte < 0) {
            std::string name = code_point_name(c);
            if (!is_control(c))
                name = std::string(character.substr(0, character.size() - rest.size())) + " (" + name + ")";
            return quoted(typed) + ": " + name + " cannot be typed at the prompt";
        }
        if (length == line_max)
            return quoted(typed) + ": longer than the prompt's " + std::to_string(line_max) + " characters";
        word.text[length++] = static_cast<char>(byte);
    }
    word.text[length] = '\0';
    word.length = lower_line(word.text);
    return {};
}

}  // namespace vt::lookup
