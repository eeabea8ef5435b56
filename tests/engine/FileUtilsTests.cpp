/*
 * Checks how names are resolved against the search paths, how files are read, replaced and
 * removed, and how the writable folder is chosen, working on real files in a test folder. The
 * fixture points the shared FileUtils at a writable path inside that folder and destroys the
 * instance afterwards, so no setting reaches the next test.
 */
#include <gtest/gtest.h>

#include "engine/ServicesTestFolder.h"
#include "orv/services/FileUtils.h"

using namespace orv;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = FileUtils::getInstance();
        files->setWritablePath(folder.path() + "writable");
    }
    void TearDown() override {
        // The hook is set through a static call and its lambda refers to a test's locals, so it is
        // taken off here in case the test ended before doing so.
        FileUtils::setWriteInterruptHook(nullptr);
        FileUtils::destroyInstance();
    }

    ServicesTestFolder folder;
    // Borrowed from the shared instance and stale after destroyInstance(), so the test of the
    // writable path calls getInstance() afresh.
    FileUtils* files = nullptr;
};

}  // namespace

TEST_F(FileUtilsTest, SearchPathsResolveInOrderAndMissingNamesStayAsGiven) {
    folder.write("patch/GameData/Levels.plist", "patch");
    folder.write("base/GameData/Levels.plist", "base");
    folder.write("base/GameData/Only.plist", "only");
    // The patch folder comes first, so its Levels.plist hides the one in base, while Only.plist is
    // still found further along. The closing slash missing from the first path is added when it is
    // stored.
    files->setSearchPaths({folder.path() + "patch", folder.path() + "base/"});
    EXPECT_EQ(files->getSearchPaths()[0], folder.path() + "patch/");

    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"GameData/Levels.plist", folder.path() + "patch/GameData/Levels.plist"},
        {"GameData/Only.plist", folder.path() + "base/GameData/Only.plist"},
        {"GameData/Missing.plist", "GameData/Missing.plist"},
        {"/absolute/name.png", "/absolute/name.png"},
    };
    // A name found nowhere comes back unchanged, so the result alone does not tell whether the
    // file exists.
    for (const Case& c : cases)
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;

    // A path put in front wins over the earlier ones.
    folder.write("front/GameData/Levels.plist", "front");
    files->addSearchPath(folder.path() + "front", true);
    EXPECT_EQ(files->getStringFromFile("GameData/Levels.plist"), "front");
    EXPECT_TRUE(files->isFileExist("GameData/Only.plist"));
    EXPECT_FALSE(files->isFileExist("GameData/Missing.plist"));
    // GameData is present under all three search paths, but as a folder, and the file check does
    // not accept that.
    EXPECT_FALSE(files->isFileExist("GameData"));
    EXPECT_TRUE(files->isDirectoryExist("GameData"));

    // The last part of the second path is swapped for the name, while an absolute name is returned
    // as it is.
    EXPECT_EQ(files->fullPathFromRelativeFile("Atlas.png", "/res/ui/Atlas.plist"),
              "/res/ui/Atlas.png");
    EXPECT_EQ(files->fullPathFromRelativeFile("/abs.png", "/res/ui/Atlas.plist"), "/abs.png");
}

TEST_F(FileUtilsTest, ContentsAreReadByteForByteAndMissingFilesReadAsFailure) {
    // The length of 4 keeps the zero byte and what follows it; made from the literal alone, the
    // string would end after the "a".
    const std::string bytes("a\0b\xff", 4);
    const std::string path = folder.write("blob.bin", bytes);
    std::string contents = "old";
    ASSERT_TRUE(files->getContents(path, &contents));
    EXPECT_EQ(contents, bytes);

    EXPECT_FALSE(files->getContents(folder.path() + "missing.bin", &contents));
    // A failed read empties the output, so the contents of the earlier file cannot be mistaken for
    // this one's.
    EXPECT_EQ(contents, "");
    EXPECT_FALSE(files->getContents(folder.path(), &contents)) << "a folder is not a file";
    EXPECT_EQ(files->getStringFromFile(folder.path() + "missing.bin"), "");
}

TEST_F(FileUtilsTest, WritablePathComesFromTheSettingTheEnvironmentOrTheDataHome) {
    // The fixture has set an explicit path, which would win over the environment, so the blocks
    // below start from a new instance.
    FileUtils::destroyInstance();
    {
        ScopedEnvironment writable("ORV_WRITABLE_PATH", (folder.path() + "env").c_str());
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), folder.path() + "env/");
        // Asking for the path has also created the folder.
        EXPECT_TRUE(folder.exists("env"));
        // An explicit path wins over the environment.
        FileUtils::getInstance()->setWritablePath(folder.path() + "explicit/");
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), folder.path() + "explicit/");
        FileUtils::destroyInstance();
    }
    {
        ScopedEnvironment writable("ORV_WRITABLE_PATH", nullptr);
        ScopedEnvironment dataHome("XDG_DATA_HOME", (folder.path() + "data").c_str());
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), folder.path() + "data/orvane/");
        FileUtils::destroyInstance();
    }
    {
        ScopedEnvironment writable("ORV_WRITABLE_PATH", nullptr);
        // A relative data home is passed over, and the choice falls to HOME with .local/share
        // added.
        ScopedEnvironment dataHome("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnvironment home("HOME", (folder.path() + "home").c_str());
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(),
                  folder.path() + "home/.local/share/orvane/");
        EXPECT_TRUE(folder.exists("home/.local/share/orvane"));
        FileUtils::destroyInstance();
    }
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFilesAndAnInterruptedWriteKeepsTheOld) {
    const std::string path = files->getWritablePath() + "save.plist";
    ASSERT_TRUE(files->writeStringToFile("first", path));
    EXPECT_EQ(files->getStringFromFile(path), "first");
    EXPECT_FALSE(folder.exists("writable/save.plist.tmp"));

    // A crash between writing the temporary file and the rename.
    std::string seenTemporary;
    // Returning false makes the write stop and report failure. Only the rename touches the target,
    // so it still reads "first" afterwards.
    FileUtils::setWriteInterruptHook([&](const std::string& temporary) {
        seenTemporary = temporary;
        return false;
    });
    EXPECT_FALSE(files->writeStringToFile("second, cut short", path));
    EXPECT_EQ(seenTemporary, path + ".tmp");
    EXPECT_EQ(files->getStringFromFile(path), "first");

    // The leftover temporary is simply overwritten by the next write.
    FileUtils::setWriteInterruptHook(nullptr);
    ASSERT_TRUE(files->writeStringToFile("third", path));
    EXPECT_EQ(files->getStringFromFile(path), "third");
    EXPECT_FALSE(folder.exists("writable/save.plist.tmp"));

    // Missing parent folders are not made on the way: the write fails and leaves nothing behind.
    EXPECT_FALSE(files->writeStringToFile("x", files->getWritablePath() + "no/such/folder/f"));
    EXPECT_FALSE(folder.exists("writable/no"));
}

TEST_F(FileUtilsTest, RemovingAMissingFileChangesNothing) {
    const std::string path = folder.write("gone.txt", "x");
    EXPECT_TRUE(files->removeFile(path));
    EXPECT_FALSE(files->isFileExist(path));
    // The result tells whether there was a file to remove, so a second call gives false.
    EXPECT_FALSE(files->removeFile(path));
    EXPECT_TRUE(files->createDirectories(folder.path() + "a/b/c"));
    EXPECT_TRUE(files->isDirectoryExist(folder.path() + "a/b/c"));
}
