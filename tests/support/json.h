// A strict reader of JSON text (RFC 8259), for tests that take a program's
// JSON output apart instead of comparing it as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::test {

struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool boolean = false;
    double number = 0;
    std::string string;                                       // UTF-8
    std::vector<JsonValue> items;      // an array's
    std::vector<std::string> keys;     // an object's, in order,
    std::vector<JsonValue> values;     // and the value of each

    // The member called name of an object, or null.
    const JsonValue* member(std::string_view name) const;
};

// The one value that text holds, blanks around it allowed; nothing when text
// is not valid JSON (raw controls or broken UTF-8 in a string included).
std::optional<JsonValue> parse_json(std::string_view text);

}  // namespace vt::test
