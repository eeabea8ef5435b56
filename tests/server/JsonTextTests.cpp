// The server writes its replies with its own compact writer; clients and kept
// replies were written by the library's stream writer before, so the two must
// give the same bytes for every kind of value a reply holds.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <sstream>

#include "protocol/JsonText.h"

namespace {

std::string libraryText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
    std::ostringstream out;
    writer->write(value, &out);
    return out.str();
}

// A text that does not parse is recorded as a failure with the text shown, but the test goes on
// with whatever the value then holds.
Json::Value parsed(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(gameserver::JsonText::parse(text, value)) << text;
    return value;
}

TEST(JsonTextTest, WritesTheLibrarysCompactTextForEveryKindOfValue) {
    Json::Value nested(Json::objectValue);
    nested["b"] = Json::Value(Json::arrayValue);
    nested["a"]["x"] = Json::Value(Json::objectValue);
    nested["a"]["y"].append(1);
    nested["a"]["y"].append("two");
    nested["a"]["y"].append(Json::Value());
    nested["\"quoted\\name\n"] = "value";
    // The length is given because a plain C string would end at the NUL and leave only "a".
    std::string withNul("a\0b", 3);

    // The values sit on edges: -9007199254740993 is one past what a double holds exactly, so a
    // detour through double would change its last digit. The largest unsigned value does not fit a
    // signed 64-bit integer, and NaN and infinity have no JSON number form.
    const Json::Value cases[] = {
        Json::Value(),
        Json::Value(true),
        Json::Value(false),
        Json::Value(0),
        Json::Value(INT_MIN),
        Json::Value(Json::Int64(-9007199254740993LL)),
        Json::Value(Json::UInt64(18446744073709551615ULL)),
        Json::Value(2.5),
        Json::Value(1.0),
        Json::Value(0.1),
        Json::Value(-1e300),
        Json::Value(std::nan("")),
        Json::Value(HUGE_VAL),
        Json::Value(""),
        Json::Value("plain text"),
        Json::Value("\"\\/\b\f\n\r\t\x01\x1f\x7f"),
        Json::Value(withNul),
        Json::Value("金币 \xF0\x9F\x98\x80"),
        Json::Value(Json::objectValue),
        Json::Value(Json::arrayValue),
        nested,
        parsed(R"({"Result":true,"UserToken":"ab12","userBaseInfo":{"UserSilvers":"706",)"
               R"("list":[{"k":1.5},{"k":-3}],"empty":{}}})"),
    };
    for (const Json::Value& value : cases) {
        EXPECT_EQ(gameserver::JsonText::write(value), libraryText(value));
    }
}

}  // namespace
