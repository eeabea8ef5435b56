/*
 * Checks that settings persist and that the social access token is kept apart from them, in a
 * credential store that is an owner-only file unless a platform keystore replaces it. The tests
 * write through GameSettings or directly to a FileCredentialStore. Where persistence matters they
 * call restart(), which drops the singletons, so that the values read afterwards must come from
 * disk.
 */
#include <sys/stat.h>

#include <map>
#include <memory>

#include "RecordsTestSupport.h"
#include "UserManager/CredentialStore.h"
#include "UserManager/FileCredentialStore.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "orv/services/UserDefault.h"

namespace {

class SettingsStoreTest : public RecordsTest {
protected:
    // What a restart of the app does to the stores.
    static void restart() {
        // Both have to go, as settings and token sit in separate stores and either could still
        // answer from memory.
        orv::UserDefault::destroyInstance();
        CredentialStore::destroyInstance();
    }

    // The folder path already ends in a separator, so the name is simply appended.
    std::string credentialsPath() const { return folder.path() + "Credentials.json"; }

    mode_t modeOf(const std::string& path) const {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        // Drops the file type bits, so that the result can be compared with a plain mode such as
        // 0600.
        return info.st_mode & 0777;
    }
};

// Stands in for a platform keystore. It borrows the test's map, so the test can inspect what was
// stored; the map must outlive every call made on the store.
class MemoryKeystore : public CredentialStore {
public:
    explicit MemoryKeystore(std::map<std::string, std::string>* secrets) : secrets_(secrets) {}
    std::string loadSecret(const std::string& name) const override {
        auto it = secrets_->find(name);
        // A missing name reads as an empty string, as with the file store, and find() avoids
        // adding an entry for it.
        return it == secrets_->end() ? std::string() : it->second;
    }
    bool saveSecret(const std::string& name, const std::string& value) override {
        (*secrets_)[name] = value;
        return true;
    }
    bool removeSecret(const std::string& name) override {
        secrets_->erase(name);
        return true;
    }

private:
    std::map<std::string, std::string>* secrets_;
};

}  // namespace

TEST_F(SettingsStoreTest, WritesAreFlushedAndSurviveARestart) {
    EXPECT_TRUE(GameSettings::setBool(settings_keys::kAppFirstLaunch, true));
    EXPECT_TRUE(GameSettings::setFloat(settings_keys::kSoundVolumnSetting, 0.5f));
    EXPECT_TRUE(GameSettings::setInteger(settings_keys::kAutoOpenLevelNode, 6));
    EXPECT_TRUE(GameSettings::setString(settings_keys::kSocialName, "寻宝人"));
    restart();
    EXPECT_TRUE(GameSettings::getBool(settings_keys::kAppFirstLaunch));
    // 0.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(GameSettings::getFloat(settings_keys::kSoundVolumnSetting), 0.5f);
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kAutoOpenLevelNode), 6);
    EXPECT_EQ(GameSettings::getString(settings_keys::kSocialName), "寻宝人");
    // A key that was never written reads as 0 or false; only hasKey() tells it from a stored zero.
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kCurrentVersion), 0);
    EXPECT_FALSE(GameSettings::hasKey(settings_keys::kIsTutorialComplete));
}

TEST_F(SettingsStoreTest, AccessTokenLivesInAnOwnerOnlyFileNeverInTheSettings) {
    const std::string token = "2.00secret_access_token_QX7";
    ASSERT_TRUE(GameSettings::saveSocialData(settings_keys::kSocialUserToken, token));
    ASSERT_TRUE(GameSettings::saveSocialData(settings_keys::kSocialUserID, "10086"));

    EXPECT_EQ(modeOf(credentialsPath()), 0600u);
    // Searches the raw file for the token's text, which would find it under any key.
    EXPECT_EQ(folder.read("UserDefault.xml").find(token), std::string::npos);
    EXPECT_FALSE(GameSettings::hasKey(settings_keys::kSocialUserToken));

    restart();
    EXPECT_EQ(GameSettings::loadSocialData(settings_keys::kSocialUserToken), token);
    EXPECT_EQ(GameSettings::loadSocialData(settings_keys::kSocialUserID), "10086");

    // Saving an empty string clears the token, and the restart shows that the clearing reached the
    // file.
    ASSERT_TRUE(GameSettings::saveSocialData(settings_keys::kSocialUserToken, ""));
    restart();
    EXPECT_EQ(GameSettings::loadSocialData(settings_keys::kSocialUserToken), "");
}

TEST_F(SettingsStoreTest, CredentialFileOpenToOthersIsNarrowedBeforeItIsRead) {
    std::string path = folder.write("Credentials.json", R"({"SocialData_UserToken": "abc"})");
    // Set explicitly, because the mode of a newly created file depends on the umask.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    FileCredentialStore store(path);
    EXPECT_EQ(store.loadSecret("SocialData_UserToken"), "abc");
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST_F(SettingsStoreTest, UnreadableCredentialFileIsKeptAndReadsEmpty) {
    std::string path = folder.write("Credentials.json", "{not json");
    FileCredentialStore store(path);
    EXPECT_EQ(store.loadSecret("SocialData_UserToken"), "");
    EXPECT_FALSE(store.saveSecret("SocialData_UserToken", "new"))
        << "rewriting would lose whatever the file still holds";
    EXPECT_EQ(folder.read("Credentials.json"), "{not json");

    // A missing file, unlike an unreadable one, is no obstacle: it reads empty, removing from it
    // succeeds, and the first save creates it.
    FileCredentialStore missing(folder.path() + "none.json");
    EXPECT_EQ(missing.loadSecret("SocialData_UserToken"), "");
    EXPECT_TRUE(missing.removeSecret("SocialData_UserToken"));
    EXPECT_TRUE(missing.saveSecret("a", "1"));
    EXPECT_TRUE(missing.saveSecret("b", "2"));
    // Removing one secret must leave the others in the file.
    EXPECT_TRUE(missing.removeSecret("a"));
    EXPECT_EQ(missing.loadSecret("a"), "");
    EXPECT_EQ(missing.loadSecret("b"), "2");
}

TEST_F(SettingsStoreTest, PlatformKeystoreTakesThePlaceOfTheFile) {
    std::map<std::string, std::string> keystore;
    // Installed before the first save, so the token never passes through the file store.
    CredentialStore::setInstance(std::make_unique<MemoryKeystore>(&keystore));
    ASSERT_TRUE(GameSettings::saveSocialData(settings_keys::kSocialUserToken, "tok"));
    EXPECT_EQ(keystore[settings_keys::kSocialUserToken], "tok");
    EXPECT_EQ(GameSettings::loadSocialData(settings_keys::kSocialUserToken), "tok");
    EXPECT_EQ(folder.read("Credentials.json"), "") << "no file is written";
}
