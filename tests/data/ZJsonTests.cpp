/*
 * Pins down how ZJson turns JSON text or a file into Dictionary, Array and String objects, and how
 * it writes a dictionary back. Reading turns scalars into texts and reports the container type
 * through the kind argument; writing keeps texts and containers and leaves integers out. Results
 * are cast to the expected type, where a wrong type or a failure shows as null.
 */
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "DataTestSupport.h"
#include "NetworkManager/ZJson.h"
#include "orv/base/Number.h"

using orv::Array;
using orv::Dictionary;
using orv::Ref;
using orv::String;

namespace {

class ZJsonTest : public DataTest {};

// Gives the marker for null as well as for other types, since dynamic_cast of a null pointer is
// null.
std::string textOf(const Ref* object) {
    auto* text = dynamic_cast<const String*>(object);
    return text ? text->getString() : "<not a string>";
}

TEST_F(ZJsonTest, ObjectBecomesDictionaryOfTextsWithNullsLeftOut) {
    JsonObject_Type kind = JsonObject_None;
    Ref* result = ZJson::getObjectFromJsonStr(
        R"({"a": 1, "b": [true, null, "x"], "c": {"d": 2.5}, "e": null})", kind);

    ASSERT_EQ(kind, JsonObject_Dictionary);
    auto* dict = dynamic_cast<Dictionary*>(result);
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->count(), 3u) << "the null member is left out";
    EXPECT_EQ(dict->stringForKey("a"), "1");
    // Dropping the null moves later entries up: "x" had index 2 in the JSON and now has index 1.
    EXPECT_EQ(textsOf(dict->arrayForKey("b")), (std::vector<std::string>{"1", "x"}));
    ASSERT_NE(dict->dictionaryForKey("c"), nullptr);
    EXPECT_EQ(dict->dictionaryForKey("c")->stringForKey("d"), "2.500000");
}

TEST_F(ZJsonTest, TopLevelArrayBecomesArray) {
    JsonObject_Type kind = JsonObject_None;
    auto* array = dynamic_cast<Array*>(ZJson::getObjectFromJsonStr("[1, 2]", kind));
    EXPECT_EQ(kind, JsonObject_Array);
    EXPECT_EQ(textsOf(array), (std::vector<std::string>{"1", "2"}));
}

TEST_F(ZJsonTest, ScalarsBecomeTheirText) {
    struct Case {
        const char* json;
        const char* text;
    };
    // Integers are written in full, and numbers with a fraction or exponent get six decimals, so
    // 1e3 becomes 1000.000000. Booleans become 1 and 0, the same texts as the numbers, so the two
    // cannot be told apart afterwards.
    const Case cases[] = {
        {"-5", "-5"},
        {"0", "0"},
        {"2147483647", "2147483647"},
        // Past 32 bits the number keeps its value instead of wrapping.
        {"4294967296", "4294967296"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"18446744073709551615", "18446744073709551615"},
        {"0.1", "0.100000"},
        {"-3.0", "-3.000000"},
        {"1e3", "1000.000000"},
        {"true", "1"},
        {"false", "0"},
        {R"("")", ""},
        {R"("\u6478\u91d1 \"q\"\n")", "摸金 \"q\"\n"},
    };
    for (const Case& c : cases) {
        JsonObject_Type kind = JsonObject_None;
        // The brackets are needed because a bare scalar gives no container, as the next test
        // shows.
        auto* array = dynamic_cast<Array*>(
            ZJson::getObjectFromJsonStr(std::string("[") + c.json + "]", kind));
        ASSERT_NE(array, nullptr) << c.json;
        ASSERT_EQ(array->count(), 1u) << c.json;
        EXPECT_EQ(textOf(array->objectAtIndex(0)), c.text) << c.json;
    }
}

TEST_F(ZJsonTest, TextsThatGiveNoContainer) {
    struct Case {
        std::string json;
        JsonObject_Type kindAfter;  // starting from kind 1
    };
    // The last two cases are about depth. The 5000-level text is well formed and still refused,
    // while a test below reads 200 levels, so the reader's limit lies between.
    const Case cases[] = {
        {"42", JsonObject_None},
        {R"("just text")", JsonObject_None},
        {"null", JsonObject_None},
        // Parse failures leave the kind as it was.
        {R"({"a": )", JsonObject_Dictionary},
        {"", JsonObject_Dictionary},
        {"{'a': 1}", JsonObject_Dictionary},
        {std::string(100000, '['), JsonObject_Dictionary},
        {std::string(5000, '[') + std::string(5000, ']'), JsonObject_Dictionary},
    };
    for (const Case& c : cases) {
        // Starting from Dictionary tells the outcomes apart: a valid scalar resets the kind to
        // None, a failed parse does not touch it.
        JsonObject_Type kind = JsonObject_Dictionary;
        EXPECT_EQ(ZJson::getObjectFromJsonStr(c.json, kind), nullptr) << c.json.substr(0, 40);
        EXPECT_EQ(kind, c.kindAfter) << c.json.substr(0, 40);
    }
}

TEST_F(ZJsonTest, CommentsAreAllowed) {
    JsonObject_Type kind = JsonObject_None;
    auto* dict = dynamic_cast<Dictionary*>(ZJson::getObjectFromJsonStr(
        "// reply\n{ \"Result\": true, /* the command */ \"RequestCmd\": 100 }", kind));
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->stringForKey("Result"), "1");
    EXPECT_EQ(dict->intForKey("RequestCmd"), 100);
}

TEST_F(ZJsonTest, ModeratelyDeepNestingIsRead) {
    const int depth = 200;
    std::string json = std::string(depth, '[') + "\"leaf\"" + std::string(depth, ']');
    JsonObject_Type kind = JsonObject_None;
    Ref* node = ZJson::getObjectFromJsonStr(json, kind);
    // Starts at 1 because node is already the outermost array; 199 steps down reach the innermost
    // one, which holds the leaf.
    for (int i = 1; i < depth; ++i) {
        auto* array = dynamic_cast<Array*>(node);
        ASSERT_NE(array, nullptr);
        ASSERT_EQ(array->count(), 1u);
        node = array->objectAtIndex(0);
    }
    EXPECT_EQ(textsOf(dynamic_cast<Array*>(node)), (std::vector<std::string>{"leaf"}));
}

TEST_F(ZJsonTest, FileIsReadWhole) {
    // The process id keeps test processes running side by side from sharing the file.
    std::string path = ::testing::TempDir() + "zjson_reply_" + std::to_string(::getpid()) + ".json";
    {
        // The stream closes at the end of this block, so the text is written out before the read.
        std::ofstream file(path, std::ios::binary);
        file << R"({"systemGoods": [{"GoodsType": 4}]})";
    }
    JsonObject_Type kind = JsonObject_None;
    auto* dict = dynamic_cast<Dictionary*>(ZJson::getObjectFromJsonFile(path, kind));
    // Removed before the checks, so a failing ASSERT leaves no file behind; the second read below
    // also needs it gone.
    std::remove(path.c_str());
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(kind, JsonObject_Dictionary);
    ASSERT_NE(dict->arrayForKey("systemGoods"), nullptr);
    EXPECT_EQ(dict->arrayForKey("systemGoods")->count(), 1u);

    // Set to Array so that an unchanged kind is visible: a missing file acts like a failed parse.
    kind = JsonObject_Array;
    EXPECT_EQ(ZJson::getObjectFromJsonFile(path, kind), nullptr) << "the file is gone";
    EXPECT_EQ(kind, JsonObject_Array);
}

TEST_F(ZJsonTest, WritesStyledTextWithEveryValueAString) {
    Dictionary* inner = Dictionary::create();
    inner->setString("7", "LevelTag");
    Array* list = Array::create();
    list->addObject(str("a"));
    list->addObject(orv::Integer::create(3));  // not written
    list->addObject(str("b"));

    Dictionary* dict = Dictionary::create();
    dict->setString("0", "RequestCmd");
    dict->setObject(orv::Integer::create(5), "Count");  // not written
    dict->setObject(list, "Items");
    dict->setObject(inner, "Inner");
    dict->setString("", "UserToken");

    // Keys come out sorted, not in the order they were set. The integers vanish without a gap, so
    // Items goes from three entries to two and Count is absent.
    EXPECT_EQ(ZJson::dictionaryConvertToJsonStr(dict),
              "{\n"
              "   \"Inner\" : {\n"
              "      \"LevelTag\" : \"7\"\n"
              "   },\n"
              "   \"Items\" : [ \"a\", \"b\" ],\n"
              "   \"RequestCmd\" : \"0\",\n"
              "   \"UserToken\" : \"\"\n"
              "}\n");
}

TEST_F(ZJsonTest, EmptyDictionaryWritesNull) {
    Dictionary* onlyNumbers = Dictionary::create();
    // Integers are not written, so this dictionary has nothing to write and counts as empty.
    onlyNumbers->setObject(orv::Integer::create(1), "n");
    EXPECT_EQ(ZJson::dictionaryConvertToJsonStr(Dictionary::create()), "null\n");
    EXPECT_EQ(ZJson::dictionaryConvertToJsonStr(onlyNumbers), "null\n");
    EXPECT_EQ(ZJson::dictionaryConvertToJsonStr(nullptr), "null\n");
}

// The null result above belongs to the top level; inside a dictionary an empty array or dictionary
// keeps its brackets.
TEST_F(ZJsonTest, NestedEmptyContainersStayContainers) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(Array::create(), "List");
    dict->setObject(Dictionary::create(), "Map");
    EXPECT_EQ(ZJson::dictionaryConvertToJsonStr(dict),
              "{\n   \"List\" : [],\n   \"Map\" : {}\n}\n");
}

TEST_F(ZJsonTest, WrittenTextReadsBackTheSame) {
    Dictionary* dict = Dictionary::create();
    // Quotes, a newline, a tab and a backslash need escaping when written and unescaping when
    // read.
    dict->setString("他说 \"好\"\n\t\\", "Note");
    dict->setString("-12", "Score");
    Array* list = Array::create();
    Dictionary* item = Dictionary::create();
    item->setString("x", "y");
    list->addObject(item);
    list->addObject(str("z"));
    dict->setObject(list, "List");

    JsonObject_Type kind = JsonObject_None;
    auto* back = dynamic_cast<Dictionary*>(
        ZJson::getObjectFromJsonStr(ZJson::dictionaryConvertToJsonStr(dict), kind));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->stringForKey("Note"), "他说 \"好\"\n\t\\");
    EXPECT_EQ(back->stringForKey("Score"), "-12");
    Array* backList = back->arrayForKey("List");
    ASSERT_NE(backList, nullptr);
    ASSERT_EQ(backList->count(), 2u);
    auto* backItem = dynamic_cast<Dictionary*>(backList->objectAtIndex(0));
    ASSERT_NE(backItem, nullptr);
    EXPECT_EQ(backItem->stringForKey("y"), "x");
    EXPECT_EQ(textOf(backList->objectAtIndex(1)), "z");
}

}  // namespace
