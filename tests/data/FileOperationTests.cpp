/*
 * Checks how FileOperation finds, reads, saves and removes property lists kept in two places:
 * shipped files in a resources folder and saved copies in a writable folder. A name loses the part
 * up to its first slash when it is turned into a writable path, and reading prefers that copy over
 * the shipped file. Saving and removing act on the writable side, so removing a saved copy brings
 * the shipped one back. The fixture builds both folders for each test and points the shared
 * FileUtils at them.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DataTestSupport.h"
#include "UserManager/FileOperation.h"
#include "orv/services/FileUtils.h"

namespace {

namespace fs = std::filesystem;

const char* const kConfigName = "GameData_Config/GameData.plist";

// Key and value go in unescaped, so they must not contain XML special characters.
std::string plistWith(const std::string& key, const std::string& value) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>" + key +
           "</key><string>" + value + "</string></dict></plist>\n";
}

// A writable folder and a resources folder of our own, both removed after.
class FileOperationTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "orv-fileop-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern + "/";
        writable_ = root_ + "writable/";
        resources_ = root_ + "resources/";
        fs::create_directories(writable_);
        fs::create_directories(resources_ + "GameData_Config");
        std::ofstream(resources_ + kConfigName) << plistWith("Source", "shipped");
        orv::FileUtils::getInstance()->setWritablePath(writable_);
        orv::FileUtils::getInstance()->addSearchPath(resources_);
    }
    void TearDown() override {
        // Drops the shared instance with its paths, so the next test does not search folders that
        // are deleted here.
        orv::FileUtils::destroyInstance();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        DataTest::TearDown();
    }

    std::string root_, writable_, resources_;
};

TEST_F(FileOperationTest, WritablePathKeepsTheTextAfterTheFirstSlash) {
    struct Case {
        const char* name;
        const char* kept;
    };
    // Only the first part is dropped: "a/b/c.plist" keeps "b/c.plist". A name without a slash
    // stays whole, and a leading slash counts as an empty first part.
    const Case cases[] = {
        {"GameData_Config/GameData.plist", "GameData.plist"},
        {"a/b/c.plist", "b/c.plist"},
        {"plain.plist", "plain.plist"},
        {"/lead.plist", "lead.plist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileOperation::getWritableFilePath(c.name), writable_ + c.kept) << c.name;
    }
}

TEST_F(FileOperationTest, SavedCopyIsPreferredOverTheShippedOne) {
    // Nothing has been saved yet, so the lookup falls through to the shipped file.
    EXPECT_EQ(FileOperation::getReadableFilePath(kConfigName), resources_ + kConfigName);
    orv::Dictionary* shipped = FileOperation::getDictionary(kConfigName);
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->stringForKey("Source"), "shipped");

    orv::Dictionary* mine = orv::Dictionary::create();
    mine->setString("saved", "Source");
    mine->setString("12", "Coins");
    ASSERT_TRUE(FileOperation::saveDictionary(mine, kConfigName));
    EXPECT_EQ(FileOperation::getReadableFilePath(kConfigName), writable_ + "GameData.plist");
    orv::Dictionary* back = FileOperation::getDictionary(kConfigName);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->stringForKey("Source"), "saved");
    // The number was stored as text; intForKey converts it on reading.
    EXPECT_EQ(back->intForKey("Coins"), 12);

    // Takes away the saved copy only, after which the same name leads to the shipped file again.
    EXPECT_TRUE(FileOperation::removeFile(kConfigName));
    EXPECT_EQ(FileOperation::getReadableFilePath(kConfigName), resources_ + kConfigName);
    EXPECT_TRUE(fs::exists(resources_ + kConfigName)) << "the shipped file is never touched";
}

TEST_F(FileOperationTest, UnreadableFilesGiveNothing) {
    EXPECT_EQ(FileOperation::getDictionary("GameData_Config/Missing.plist"), nullptr);

    std::ofstream(writable_ + "Broken.plist") << "not a property list";
    // The "x/" is there to be dropped: the name leads to Broken.plist directly in the writable
    // folder.
    EXPECT_EQ(FileOperation::getDictionary("x/Broken.plist"), nullptr);

    std::ofstream(writable_ + "List.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array>"
           "</plist>";
    EXPECT_EQ(FileOperation::getDictionary("x/List.plist"), nullptr) << "an array is no dictionary";

    // A folder under the saved name does not hide the shipped file.
    fs::create_directories(writable_ + "GameData.plist");
    // Existing under the right name is not enough; the saved copy has to be a file to be
    // preferred.
    EXPECT_EQ(FileOperation::getReadableFilePath(kConfigName), resources_ + kConfigName);
}

TEST_F(FileOperationTest, SaveRefusesWhatCannotBeAFile) {
    orv::Dictionary* dict = orv::Dictionary::create();
    EXPECT_FALSE(FileOperation::saveDictionary(nullptr, kConfigName));
    EXPECT_FALSE(FileOperation::saveDictionary(dict, ""));
    // With the part up to the slash dropped, this name leaves no file name at all, much like the
    // empty one above.
    EXPECT_FALSE(FileOperation::saveDictionary(dict, "GameData_Config/"));
    EXPECT_FALSE(fs::exists(writable_ + "GameData.plist"));
}

TEST_F(FileOperationTest, SaveMakesTheFoldersItNeeds) {
    orv::Dictionary* dict = orv::Dictionary::create();
    dict->setString("1", "Level");
    ASSERT_TRUE(FileOperation::saveDictionary(dict, "Top/Saves/Slot1.plist"));
    // "Top" is dropped as the first part, while "Saves" is kept and created on the way.
    EXPECT_TRUE(fs::exists(writable_ + "Saves/Slot1.plist"));
    ASSERT_NE(FileOperation::getDictionary("Top/Saves/Slot1.plist"), nullptr);
}

TEST_F(FileOperationTest, RemovingAMissingFileChangesNothing) {
    std::ofstream(writable_ + "Other.plist") << plistWith("k", "v");
    // The result tells the caller that nothing was removed; files in both folders stay as they
    // were.
    EXPECT_FALSE(FileOperation::removeFile("GameData_Config/Nothing.plist"));
    EXPECT_TRUE(fs::exists(writable_ + "Other.plist"));
    EXPECT_TRUE(fs::exists(resources_ + kConfigName));
}

}  // namespace
