/*
 * Parses JSON by recursive descent in one pass over the text. A Reader holds the text and one
 * position, at_, which its methods share and move forward; read_value picks a reader by the first
 * character, and objects and arrays call it again for what they hold. A false from one method is
 * passed up through its callers and ends the parse, so at_ need not be put back after a failure.
 */
#include "tests/support/json.h"

#include "platform/charset.h"

#include <cstdlib>

namespace vt::test {

const JsonValue* JsonValue::member(std::string_view name) const
{
    // A linear search over keys, which runs parallel to values. With a duplicate key the first one
    // wins, and a value that is not an object has no keys and so gives null.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == name)
            return &values[i];
    return nullptr;
}

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document()
    {
        JsonValue value;
        if (!read_value(value, 0))
            return std::nullopt;
        // Text left over after the value makes the whole document invalid, as in "1 2" or "012",
        // where the number ends after the 0.
        skip_blanks();
        if (at_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    // The outermost value has depth 0, so 65 arrays can be nested and a 66th fails. This bounds
    // the recursion on the stack.
    static constexpr int max_depth = 64;

    void skip_blanks()
    {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    bool take(char c)
    {
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Unlike take, this skips no blanks, so the parts of a number or an escape must stand
    // together: "- 1" fails.
    bool take_word(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    bool read_value(JsonValue& value, int depth)
    {
        if (depth > max_depth)
            return false;
        skip_blanks();
        if (at_ >= text_.size())
            return false;
        char c = text_[at_];
        if (c == '{')
            return read_object(value, depth);
        if (c == '[')
            return read_array(value, depth);
        if (c == '"') {
            value.kind = JsonValue::Kind::string;
            return read_string(value.string);
        }
        if (take_word("true") || take_word("false")) {
            value.kind = JsonValue::Kind::boolean;
            value.boolean = c == 't';
            return true;
        }
        // The kind is left as it is: callers pass a fresh JsonValue, whose kind is already null.
        if (take_word("null"))
            return true;
        return read_number(value);
    }

    bool read_object(JsonValue& value, int depth)
    {
        value.kind = JsonValue::Kind::object;
        ++at_;
        if (take('}'))
            return true;
        // A comma must be followed by another member, so "{"a":1,}" fails at the test for a quote.
        do {
            skip_blanks();
            std::string key;
            if (at_ >= text_.size() || text_[at_] != '"' || !read_string(key) || !take(':'))
                return false;
            JsonValue member;
            if (!read_value(member, depth + 1))
                return false;
            // Both lists grow together, and only once the member is read whole, so keys[i] always
            // belongs to values[i].
            value.keys.push_back(std::move(key));
            value.values.push_back(std::move(member));
        } while (take(','));
        return take('}');
    }

    bool read_array(JsonValue& value, int depth)
    {
        value.kind = JsonValue::Kind::array;
        ++at_;
        if (take(']'))
            return true;
        do {
            JsonValue item;
            if (!read_value(item, depth + 1))
                return false;
            value.items.push_back(std::move(item));
        } while (take(','));
        return take(']');
    }

    bool digits()
    {
        std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        return at_ > start;
    }

    bool read_number(JsonValue& value)
    {
        std::size_t start = at_;
        take_word("-");
        // A leading 0 stands alone as the integer part; other numbers need at least one digit
        // here.
        if (take_word("0")) {
        } else if (!digits()) {
            return false;
        }
        if (take_word(".") && !digits())
            return false;
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (!take_word("+"))
                take_word("-");
            if (!digits())
                return false;
        }
        value.kind = JsonValue::Kind::number;
        // strtod needs a terminating NUL, which a view into the text lacks, hence the copy.
        value.number = std::strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
        return true;
    }

    // Reads four hex digits, the highest first: "00e9" gives 0xE9.
    bool hex4(char32_t& unit)
    {
        if (at_ + 4 > text_.size())
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[at_++];
            int digit = c >= '0' && c <= '9' ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0)
                return false;
            unit = unit << 4 | static_cast<char32_t>(digit);
        }
        return true;
    }

    // \uXXXX, with a surrogate pair for a character past U+FFFF.
    bool unicode_escape(std::string& out)
    {
        char32_t c;
        if (!hex4(c))
            return false;
        // A low surrogate is valid only after a high one, which the next branch reads.
        if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            char32_t low;
            if (!take_word("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each half gives ten bits: D83D and DE00 make 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        char bytes[4];
        out.append(bytes, utf8_encode(c, bytes));
        return true;
    }

    // Starts on the opening quote and ends past the closing one, appending the decoded text to
    // out.
    bool read_string(std::string& out)
    {
        ++at_;
        for (;;) {
            if (at_ >= text_.size())
                return false;
            char c = text_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c == '\\') {
                if (at_ + 1 >= text_.size())
                    return false;
                char e = text_[at_ + 1];
                at_ += 2;
                // The two strings run parallel: n is at index 5 in from, and to[5] is a line feed.
                constexpr std::string_view from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
                if (e == 'u') {
                    if (!unicode_escape(out))
                        return false;
                } else if (std::size_t k = from.find(e); k != std::string_view::npos) {
                    out += to[k];
                } else {
                    return false;
                }
                continue;
            }
            std::string_view rest = text_.substr(at_);
            char32_t code_point;
            if (!utf8_decode(rest, code_point))
                return false;
            // utf8_decode shortens rest by the character it read, so the difference in size is
            // that character's length; its bytes are copied unchanged.
            out.append(text_.substr(at_, text_.size() - at_ - rest.size()));
            at_ = text_.size() - rest.size();
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<JsonValue> parse_json(std::string_view text)
{
    return Reader(text).document();
}

}  // namespace vt::test
