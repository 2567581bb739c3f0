// The tests' JSON reader must refuse what is not JSON, or the checks that
// the program's JSON is valid would prove nothing.
#include "tests/support/json.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TEST(JsonReader, RefusesWhatIsNotJson)
{
    for (const char* text : {"", "{", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[1 2]", "\"tab\there\"",
                             "\"a\\x\"", "\"\\ud800\"", "\"\\u12\"", "\"\xe8\"", "01", "1.", "-", "+1",
                             "{\"a\":1} x", "tru", "'a'"})
        EXPECT_FALSE(parse_json(text).has_value()) << text;
}

TEST(JsonReader, ReadsStringsNumbersAndNesting)
{
    auto value = parse_json(R"( {"w":"a\"b\\c\u00e9\ud83d\ude00\n/","n":-12.5e1,"l":[true,false,null,{}]} )");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->member("w")->string, "a\"b\\cé\xf0\x9f\x98\x80\n/");
    EXPECT_EQ(value->member("n")->number, -125);
    ASSERT_EQ(value->member("l")->items.size(), 4u);
    EXPECT_TRUE(value->member("l")->items[0].boolean);
    EXPECT_EQ(value->member("l")->items[3].kind, JsonValue::Kind::object);
    EXPECT_EQ(value->member("x"), nullptr);
}

}  // namespace
}  // namespace vt::test
