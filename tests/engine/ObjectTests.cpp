/*
 * Checks how String turns text into numbers and booleans, and how Dictionary reads absent keys and
 * owns its values. Objects made by create() sit in the autorelease pool, so the tests clear it
 * themselves, either to tidy up or to prove that a container holds its own reference.
 */
#include <gtest/gtest.h>

#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"

using namespace orv;

// Number parsing stops at the first character that does not fit, so "42x" is 42 and "true" is 0,
// while boolValue() still takes "true" as true.
TEST(Strings, ConversionsReadMissingAndFalseTextsAsZero) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    } cases[] = {
        {"", 0, 0, false},     {"0", 0, 0, false},   {"false", 0, 0, false}, {"1", 1, 1, true},
        {"42x", 42, 42, true}, {"-7", -7, -7, true}, {"2.5", 2, 2.5f, true}, {"true", 0, 0, true},
    };
    for (const Case& c : cases) {
        String* s = String::create(c.text);
        EXPECT_EQ(s->intValue(), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(s->floatValue(), c.asFloat) << c.text;
        EXPECT_EQ(s->boolValue(), c.asBool) << c.text;
    }
    AutoreleasePool::getInstance()->clear();
}

TEST(Dictionary, MissingKeysReadEmptyAndValuesAreRetained) {
    long baseline = Ref::liveObjectCount();
    {
        Dictionary* dict = Dictionary::create();
        dict->retain();
        dict->setString("12", "count");
        EXPECT_EQ(dict->intForKey("count"), 12);
        EXPECT_EQ(dict->intForKey("missing"), 0);
        EXPECT_FALSE(dict->boolForKey("missing"));
        EXPECT_EQ(dict->stringForKey("missing"), "");
        dict->setString("3", "count");
        EXPECT_EQ(dict->allKeys().size(), 1u);
        Array* list = Array::create();
        list->addObject(String::create("a"));
        dict->setObject(list, "list");
        // After this, dict lives by the retain above, list by dict and "a" by list.
        AutoreleasePool::getInstance()->clear();
        ASSERT_NE(dict->arrayForKey("list"), nullptr);
        EXPECT_EQ(dict->arrayForKey("list")->count(), 1u);
        EXPECT_EQ(dict->dictionaryForKey("list"), nullptr);
        dict->release();
    }
    EXPECT_EQ(Ref::liveObjectCount(), baseline);
}
