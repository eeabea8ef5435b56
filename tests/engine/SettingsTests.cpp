/*
 * These tests write settings, flush them to a file and read them back through a fresh settings
 * object, as a new start of the program would. The file lives in a temporary folder that the
 * fixture sets as the writable path. Values reach the disk only by a flush, which first writes a
 * temporary file beside the real one and then puts it in its place. A hook can stop a flush
 * between those two steps, and damaged files are planted directly in the folder.
 */
#include <gtest/gtest.h>

#include "engine/ServicesTestFolder.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"
#include "orv/services/UserDefault.h"

using namespace orv;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The path has to be set before the settings are first used, since they take their file's
    // location from it.
    void SetUp() override { FileUtils::getInstance()->setWritablePath(folder.path()); }
    void TearDown() override {
        // The hook is static and would otherwise carry over into the next test.
        FileUtils::setWriteInterruptHook(nullptr);
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        AutoreleasePool::getInstance()->clear();
    }

    // Nothing is flushed here, so unsaved values are lost. Pointers from before the call are no
    // longer valid, and callers must go on with the returned one.
    static UserDefault* restart() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    ServicesTestFolder folder;
};

}  // namespace

TEST_F(SettingsTest, FlushedValuesSurviveARestartAndMissingKeysReadTheirDefaults) {
    UserDefault* settings = UserDefault::getInstance();
    EXPECT_EQ(settings->getFilePath(), folder.path() + "UserDefault.xml");
    settings->setBoolForKey("kAppFirstLaunch", true);
    settings->setFloatForKey("kSoundVolumnSetting", 0.3f);
    // The value is compared exactly after the restart, so the text must hold enough digits for a
    // double. Passing 0.1 through a float would give about 0.1000000015 and fail.
    settings->setDoubleForKey("precise", 0.1);
    settings->setIntegerForKey("AutoOpenLevelNode", -1);
    settings->setIntegerForKey("Key_Current_Version", 12);
    // The text mixes characters outside ASCII with ones that have a meaning in XML, so it survives
    // only if they are escaped on writing and restored on reading.
    settings->setStringForKey("SocialData_SocialName", "寻宝人 <&>");
    settings->setBoolForKey("IsTutorialComplete", false);
    ASSERT_TRUE(settings->flush());

    settings = restart();
    EXPECT_TRUE(settings->getBoolForKey("kAppFirstLaunch"));
    EXPECT_EQ(settings->getFloatForKey("kSoundVolumnSetting"), 0.3f);
    EXPECT_EQ(settings->getDoubleForKey("precise"), 0.1);
    EXPECT_EQ(settings->getIntegerForKey("AutoOpenLevelNode"), -1);
    EXPECT_EQ(settings->getIntegerForKey("Key_Current_Version"), 12);
    EXPECT_EQ(settings->getStringForKey("SocialData_SocialName"), "寻宝人 <&>");
    // The default is the opposite of the stored value. A stored false must not be taken for a
    // missing key.
    EXPECT_FALSE(settings->getBoolForKey("IsTutorialComplete", true));

    EXPECT_FALSE(settings->hasKey("kMusicVolumnSettting"));
    EXPECT_EQ(settings->getFloatForKey("kMusicVolumnSettting", 0.5f), 0.5f);
    EXPECT_EQ(settings->getIntegerForKey("key_UserLoginNoNet"), 0);
    EXPECT_TRUE(settings->getBoolForKey("missing", true));
    EXPECT_EQ(settings->getStringForKey("missing", "none"), "none");

    settings->removeKey("Key_Current_Version");
    settings->setIntegerForKey("unflushed", 5);
    ASSERT_TRUE(settings->flush());
    // This is set after the last flush and so must be gone after the restart, unlike the key
    // before it.
    settings->setIntegerForKey("lost", 1);
    settings = restart();
    EXPECT_FALSE(settings->hasKey("Key_Current_Version"));
    EXPECT_EQ(settings->getIntegerForKey("unflushed"), 5);
    EXPECT_FALSE(settings->hasKey("lost")) << "a restart without a flush keeps only the file";
}

TEST_F(SettingsTest, TheFileIsAPropertyListOfStrings) {
    UserDefault* settings = UserDefault::getInstance();
    settings->setFloatForKey("kMusicVolumnSettting", 0.5f);
    settings->setBoolForKey("kAppFirstLaunch", true);
    ASSERT_TRUE(settings->flush());
    // The file is read with the property list reader instead of the settings class, which shows
    // how values are stored: numbers and booleans become strings, such as "0.5" and "true".
    Dictionary* file = PropertyList::dictionaryWithContentsOfFile(settings->getFilePath());
    EXPECT_EQ(file->stringForKey("kMusicVolumnSettting"), "0.5");
    EXPECT_EQ(file->stringForKey("kAppFirstLaunch"), "true");
}

TEST_F(SettingsTest, AnInterruptedFlushLeavesThePreviousFileReadable) {
    UserDefault* settings = UserDefault::getInstance();
    settings->setIntegerForKey("Key_Current_Version", 3);
    ASSERT_TRUE(settings->flush());

    settings->setIntegerForKey("Key_Current_Version", 4);
    // Returning false cuts the write short after the temporary file is made and before it replaces
    // the real one. The flush reports the failure, and the file with version 3 stays untouched.
    FileUtils::setWriteInterruptHook([](const std::string&) { return false; });
    EXPECT_FALSE(settings->flush());
    FileUtils::setWriteInterruptHook(nullptr);
    EXPECT_TRUE(folder.exists("UserDefault.xml.tmp")) << "the cut-short write stays behind";

    settings = restart();
    EXPECT_EQ(settings->getIntegerForKey("Key_Current_Version"), 3);

    // A garbage temporary left by the crash does not stand in the way.
    folder.write("UserDefault.xml.tmp", "\x01garbage");
    settings->setIntegerForKey("Key_Current_Version", 5);
    ASSERT_TRUE(settings->flush());
    // A finished flush leaves no temporary file, whatever was lying there before.
    EXPECT_FALSE(folder.exists("UserDefault.xml.tmp"));
    EXPECT_EQ(restart()->getIntegerForKey("Key_Current_Version"), 5);
}

TEST_F(SettingsTest, ACorruptFileReadsAsEmptyAndTheNextFlushRepairsIt) {
    // The cases are an empty file, plain text, a list cut off inside a tag, a valid list whose
    // root is an array instead of a dictionary, and a binary list header followed by junk.
    const char* damaged[] = {
        "",
        "garbage that is no property list",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>kAppFirstLaunch</key><str",
        "<plist version=\"1.0\"><array><string>x</string></array></plist>",
        "bplist00\xff\xff\xff\xff\xff\xff\xff\xff",
    };
    for (const char* contents : damaged) {
        // The settings object must be gone before the file is planted, so that the next one reads
        // the damaged contents instead of keeping the values of the round before.
        UserDefault::destroyInstance();
        folder.write("UserDefault.xml", contents);
        UserDefault* settings = UserDefault::getInstance();
        EXPECT_FALSE(settings->hasKey("kAppFirstLaunch")) << contents;
        EXPECT_EQ(settings->getIntegerForKey("AutoOpenLevelNode", -1), -1) << contents;
        settings->setBoolForKey("kAppFirstLaunch", true);
        ASSERT_TRUE(settings->flush());
        EXPECT_TRUE(restart()->getBoolForKey("kAppFirstLaunch")) << contents;
    }
}
