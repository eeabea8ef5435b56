/*
 * Tests reading and writing property lists through files in a temporary folder. Scalars come back
 * as String objects whatever their type in the file, while dictionaries and arrays nest as
 * containers. Damaged input, binary input and values that cannot be written are covered too. The
 * fixture compares the live-object count before and after a test, so a leak in the reader or
 * writer fails it.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>

#include "engine/ServicesTestFolder.h"
#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Number.h"
#include "orv/base/String.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"

using namespace orv;

namespace {

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        baseline = Ref::liveObjectCount();
        FileUtils::getInstance()->setWritablePath(folder.path());
    }
    void TearDown() override {
        // The pool goes first because it still holds the containers a test made; the count can
        // match the baseline only after they are freed.
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Ref::liveObjectCount(), baseline);
        FileUtils::destroyInstance();
    }

    ServicesTestFolder folder;
    long baseline = 0;
};

// Holds one value of each scalar type that the first test's table checks, and an array containing
// a dictionary with an array of its own, so that nesting is covered several levels deep.
const char* const kLevelXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>zName</key><string>第一关</string>
  <key>time</key><integer>120</integer>
  <key>penalty</key><integer>-3</integer>
  <key>ratio</key><real>0.5</real>
  <key>whole</key><real>12.0</real>
  <key>tenth</key><real>0.1</real>
  <key>open</key><true/>
  <key>locked</key><false/>
  <key>since</key><date>2013-05-01T08:00:00Z</date>
  <key>blob</key><data>aGVsbG8=</data>
  <key>bundles</key>
  <array>
    <dict><key>depth</key><integer>4</integer><key>cards</key><array><integer>1</integer><integer>53</integer></array></dict>
    <string>last</string>
  </array>
</dict>
</plist>
)";

}  // namespace

TEST_F(PlistTest, EveryScalarReadsAsTextAndContainersNest) {
    const std::string path = folder.write("GameData/Level.plist", kLevelXml);
    Dictionary* level = PropertyList::dictionaryWithContentsOfFile(path);
    ASSERT_NE(level, nullptr);

    // Numbers come back in a short form: 12.0 reads as "12" and 0.1 as "0.1". Booleans become "1"
    // and "0", and base64 data is decoded, so aGVsbG8= reads as "hello".
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"zName", "第一关"}, {"time", "120"}, {"penalty", "-3"},
        {"ratio", "0.5"},    {"whole", "12"}, {"tenth", "0.1"},
        {"open", "1"},       {"locked", "0"}, {"since", "2013-05-01T08:00:00Z"},
        {"blob", "hello"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(dynamic_cast<String*>(level->objectForKey(c.key)), nullptr) << c.key;
        EXPECT_EQ(level->stringForKey(c.key), c.text) << c.key;
    }
    EXPECT_TRUE(level->boolForKey("open"));
    EXPECT_FALSE(level->boolForKey("locked"));
    EXPECT_FLOAT_EQ(level->floatForKey("ratio"), 0.5f);
    // zName would sort last, so finding it in front rules out a sorted map.
    EXPECT_EQ(level->allKeys().front(), "zName") << "keys keep the file's order";

    Array* bundles = level->arrayForKey("bundles");
    ASSERT_NE(bundles, nullptr);
    ASSERT_EQ(bundles->count(), 2u);
    auto* first = dynamic_cast<Dictionary*>(bundles->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->intForKey("depth"), 4);
    ASSERT_NE(first->arrayForKey("cards"), nullptr);
    EXPECT_EQ(static_cast<String*>(first->arrayForKey("cards")->objectAtIndex(1))->getString(),
              "53");
    EXPECT_EQ(static_cast<String*>(bundles->objectAtIndex(1))->getString(), "last");
}

TEST_F(PlistTest, WrittenDictionariesReadBackAsStrings) {
    Dictionary* record = Dictionary::create();
    record->setString("7", "level");
    record->setObject(Integer::create(-42), "coins");
    record->setObject(Double::create(2.25), "speed");
    record->setObject(Float::create(0.5f), "volume");
    record->setObject(Bool::create(true), "tutorial");
    Array* stars = Array::create();
    stars->addObject(String::create("3"));
    Dictionary* inner = Dictionary::create();
    // The value comes before the key: this stores "y" under "x", as the read of backInner
    // confirms.
    inner->setString("y", "x");
    stars->addObject(inner);
    record->setObject(stars, "stars");

    const std::string path = folder.path() + "GameData.plist";
    ASSERT_TRUE(PropertyList::writeToFile(record, path));
    // The temporary file beside the target must be gone once the write succeeds.
    EXPECT_FALSE(folder.exists("GameData.plist.tmp"));

    // Number and boolean types do not survive the round trip: Integer -42 returns as the text
    // "-42" and Bool true as "1".
    Dictionary* back = PropertyList::dictionaryWithContentsOfFile(path);
    EXPECT_EQ(back->allKeys(), record->allKeys());
    EXPECT_EQ(back->stringForKey("level"), "7");
    EXPECT_EQ(back->stringForKey("coins"), "-42");
    EXPECT_EQ(back->stringForKey("speed"), "2.25");
    EXPECT_EQ(back->stringForKey("volume"), "0.5");
    EXPECT_EQ(back->stringForKey("tutorial"), "1");
    ASSERT_NE(back->arrayForKey("stars"), nullptr);
    auto* backInner = dynamic_cast<Dictionary*>(back->arrayForKey("stars")->objectAtIndex(1));
    ASSERT_NE(backInner, nullptr);
    EXPECT_EQ(backInner->stringForKey("x"), "y");

    Array* list = Array::create();
    list->addObject(String::create("a"));
    list->addObject(Array::create());
    ASSERT_TRUE(PropertyList::writeToFile(list, folder.path() + "List.plist"));
    Array* listBack = PropertyList::arrayWithContentsOfFile(folder.path() + "List.plist");
    ASSERT_EQ(listBack->count(), 2u);
    EXPECT_NE(dynamic_cast<Array*>(listBack->objectAtIndex(1)), nullptr);
}

TEST_F(PlistTest, BinaryPropertyListsReadLikeXml) {
    // plist_dict_set_item() hands the new node to root, so the single plist_free() below releases
    // the whole tree.
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "count", plist_new_uint(5));
    plist_dict_set_item(root, "rate", plist_new_real(1.5));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // Binary data can hold zero bytes, so the string is built with its length, and this has to
    // happen before the buffer is freed.
    const std::string path = folder.write("Binary.plist", std::string(bytes, length));
    plist_to_bin_free(bytes);
    plist_free(root);

    Dictionary* back = PropertyList::dictionaryWithContentsOfFile(path);
    EXPECT_EQ(back->stringForKey("count"), "5");
    EXPECT_EQ(back->stringForKey("rate"), "1.5");
}

TEST_F(PlistTest, AFileSavedWithAByteOrderMarkReadsLikeOneWithout) {
    // Editors on some systems put the UTF-8 mark in front of the XML.
    folder.write("Marked.plist", std::string("\xEF\xBB\xBF") + kLevelXml);
    Dictionary* level = PropertyList::dictionaryWithContentsOfFile(folder.path() + "Marked.plist");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->stringForKey("zName"), "第一关");
    EXPECT_EQ(level->intForKey("time"), 120);
}

// A failed read gives an empty container, not null, so callers can query the result without a
// check; the price is that a missing file and a damaged one look alike.
TEST_F(PlistTest, MissingAndCorruptFilesReadAsEmptyContainers) {
    struct Case {
        const char* what;
        const char* contents;  // null: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"text", "this is not a property list"},
        {"cut short", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><str"},
        {"binary header only", "bplist00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a"},
        {"array where a dictionary belongs", "<plist><array><string>a</string></array></plist>"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.path() + "Bad.plist";
        // Clears what the previous row wrote, so that a row with null contents really has no file.
        // On the first row there is nothing to remove, and the result is ignored.
        std::remove(path.c_str());
        if (c.contents)
            folder.write("Bad.plist", c.contents);
        Dictionary* dictionary = PropertyList::dictionaryWithContentsOfFile(path);
        ASSERT_NE(dictionary, nullptr) << c.what;
        EXPECT_EQ(dictionary->count(), 0u) << c.what;
    }
    folder.write("Dict.plist", "<plist><dict><key>a</key><string>b</string></dict></plist>");
    EXPECT_EQ(PropertyList::arrayWithContentsOfFile(folder.path() + "Dict.plist")->count(), 0u);
    // parse() differs from the file readers: it reports unreadable text with null.
    EXPECT_EQ(PropertyList::parse("garbage garbage"), nullptr);
}

TEST_F(PlistTest, AValueWithoutAPropertyListFormIsRefusedAndTheOldFileKept) {
    const std::string path = folder.write("Keep.plist", kLevelXml);
    Dictionary* record = Dictionary::create();
    record->setObject(Texture2D::create("x.png", Size(1, 1)), "texture");
    // The texture has no property list form, so the write fails and the old file must survive byte
    // for byte. Truncating the target before the whole record is converted would already have
    // destroyed it.
    EXPECT_FALSE(PropertyList::writeToFile(record, path));
    EXPECT_EQ(folder.read("Keep.plist"), kLevelXml);
}
