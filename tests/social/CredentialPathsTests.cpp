// The access token's two protected stores: the user's keyring (Secret
// Service) when one runs, else the file only the user can read; in either
// the token never reaches the settings file or the log.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SocialTestSupport.h"
#include "UserManager/CredentialStore.h"
#include "UserManager/FileCredentialStore.h"
#include "UserManager/SecretServiceCredentialStore.h"
#include "orv/base/String.h"

namespace {

const char* const kToken = "tok-5f1c9e2b7a40d3";

class CredentialPathsTest : public SocialTest {
protected:
    // The token saved through the social identity's own operation, then
    // read back; true when both worked.
    bool roundTrip() {
        if (!saveSocialData(SocialDataType_UserToken, kToken))
            return false;
        orv::String* back = getSocialData(SocialDataType_UserToken);
        return back && back->getString() == kToken;
    }
    std::string settingsText() const {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            if (!entry.is_regular_file() || entry.path().filename() == "Credentials.json")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
        return all;
    }
    void expectNowhereElse() {
        EXPECT_EQ(settingsText().find(kToken), std::string::npos) << "not in the settings";
        for (const std::string& line : logLines())
            EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    }
};

TEST_F(CredentialPathsTest, WithoutAKeyringTheTokenLivesInAFileOnlyTheUserReads) {
    auto file = std::make_unique<FileCredentialStore>(folder.path() + "Credentials.json");
    CredentialStore::setInstance(std::move(file));
    ASSERT_TRUE(roundTrip());
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() + "Credentials.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    expectNowhereElse();
}

TEST_F(CredentialPathsTest, WithAKeyringTheTokenLivesInIt) {
    if (!SecretServiceCredentialStore::isServiceRunning()) {
        if (std::getenv("ORV_EXPECT_SECRET_SERVICE"))
            FAIL() << "the private keyring did not start";
        GTEST_SKIP() << "no Secret Service running (the keyring run starts one)";
    }
    CredentialStore::setInstance(std::make_unique<SecretServiceCredentialStore>());
    ASSERT_TRUE(roundTrip());
    // Another store object reads what the first wrote: it is in the keyring.
    SecretServiceCredentialStore other;
    EXPECT_EQ(other.loadSecret("SocialData_UserToken"), kToken);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "Credentials.json"))
        << "no file is written beside the keyring";
    expectNowhereElse();
    EXPECT_TRUE(other.removeSecret("SocialData_UserToken"));
    EXPECT_EQ(other.loadSecret("SocialData_UserToken"), "");
}

}  // namespace
