/*
 * Checks the shipped data files for content the program relies on. The fixture adds the resource
 * directory as a search path, and the tests load an array from a property list and turn it into
 * texts before checking it.
 */
#include <set>
#include <string>

#include "DataTestSupport.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"

namespace {

class ShippedDataTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        orv::FileUtils::getInstance()->addSearchPath(ORV_RESOURCES_DIR);
    }
    // Destroying FileUtils drops the search path added in SetUp, so it cannot leak into later
    // tests.
    void TearDown() override {
        orv::FileUtils::destroyInstance();
        DataTest::TearDown();
    }
    orv::Array* arrayFile(const std::string& name) {
        return orv::PropertyList::arrayWithContentsOfFile(
            orv::FileUtils::getInstance()->fullPathForFilename(name));
    }
};

// The name check compares whole names, so the list must be plain, distinct
// words with the staff and system names in both languages.
TEST_F(ShippedDataTest, SensitiveWordsAreDistinctPlainWords) {
    std::vector<std::string> words = textsOf(arrayFile("GameData/SensitiveWordsFile.plist"));
    ASSERT_GE(words.size(), 10u);
    std::set<std::string> distinct;
    for (const std::string& word : words) {
        EXPECT_FALSE(word.empty());
        EXPECT_EQ(word.find_first_of(" \t\n"), std::string::npos) << '"' << word << '"';
        // insert() reports false for a word already in the set, so a duplicate fails with its
        // text.
        EXPECT_TRUE(distinct.insert(word).second) << "listed twice: " << word;
    }
    for (const char* expected : {"管理员", "客服", "官方", "admin", "administrator", "GM"}) {
        EXPECT_EQ(distinct.count(expected), 1u) << expected;
    }
}

TEST_F(ShippedDataTest, KeyDataCoversTheLevelsWithTexts) {
    orv::Array* table = arrayFile("GameData/CardKeyData.plist");
    ASSERT_GE(table->count(), 120u);
    // An entry that is not a string shows up as the marker text and fails here.
    for (const std::string& entry : textsOf(table)) {
        EXPECT_NE(entry, "<not a string>");
    }
}

}  // namespace
