/*
 * Checks how the server address, request key and texture key are put together from three layers:
 * built-in defaults, then a JSON file, then environment variables. A value that fails its check is
 * logged as an error and leaves the layer below in force. The fixture removes the three variables
 * before each test, gives it a temporary folder and collects error lines, so a test sees just the
 * layers it sets up. Teardown restores the environment and removes the folder.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "GameServices.h"
#include "HelperClass/DeploymentSettings.h"
#include "orv/base/Log.h"
#include "orv/services/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// The order matters: saved_ holds the old values at the same indexes.
const char* const kVariables[] = {"ORV_SERVER_URL", "ORV_REQUEST_KEY", "ORV_TEXTURE_KEY"};

// Runs each test without the three variables and with a folder for settings
// files of its own; logs errors for the test to read.
class DeploymentSettingsTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The "\x01" text marks a variable that was not set, so that TearDown can tell it from
            // one that was set but empty.
            saved_.push_back(value ? std::string(value) : std::string("\x01"));
            ::unsetenv(name);
        }
        // mkdtemp writes the final name over the X characters, so it needs this modifiable string
        // and not a temporary one.
        std::string pattern = (fs::temp_directory_path() / "orv-deploy-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern + "/";
        // The sink holds a pointer to the fixture, so TearDown has to remove it before the fixture
        // is destroyed.
        orv::setLogSink([this](orv::LogLevel level, const std::string& line) {
            if (level == orv::LogLevel::Error)
                errors_.push_back(line);
        });
    }
    void TearDown() override {
        // Runs over the saved values, not the names, so if SetUp stopped early no index goes past
        // what was stored.
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i] == "\x01") {
                ::unsetenv(kVariables[i]);
            } else {
                ::setenv(kVariables[i], saved_[i].c_str(), 1);
            }
        }
        // Comes before the base TearDown, which counts live objects and would report those still
        // held by shared services.
        GameServices::shutdown();
        orv::resetLogSink();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not stop the rest of the teardown.
        fs::remove_all(folder_, ignored);
        DataTest::TearDown();
    }

    std::string writeFile(const std::string& contents) {
        std::string path = folder_ + "Settings.json";
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned. Each call replaces the previous file.
        std::ofstream(path) << contents;
        return path;
    }

    std::string folder_;
    std::vector<std::string> saved_;
    std::vector<std::string> errors_;
};

using Words = std::array<std::uint32_t, 4>;

TEST_F(DeploymentSettingsTest, ShippedFileHoldsTheDefaults) {
    orv::FileUtils::getInstance()->addSearchPath(ORV_RESOURCES_DIR);
    DeploymentSettings settings = DeploymentSettings::load();
    EXPECT_EQ(settings.getServerUrl(),
              "http://127.0.0.1:8080/APICenter/CardAPIGeneralHandler.ashx");
    EXPECT_EQ(settings.getRequestKey(), "Orv@ne7");
    EXPECT_EQ(settings.getTextureKey(), (Words{0, 0, 0, 0}));
    EXPECT_FALSE(settings.hasTextureKey());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DeploymentSettingsTest, NoFileGivesTheBuiltInDefaults) {
    // A missing file is a normal case: the defaults apply and nothing is logged.
    DeploymentSettings settings = DeploymentSettings::load(folder_ + "Missing.json");
    EXPECT_EQ(settings.getServerUrl(), DeploymentSettings::kDefaultServerUrl);
    EXPECT_EQ(settings.getRequestKey(), "Orv@ne7");
    EXPECT_FALSE(settings.hasTextureKey());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DeploymentSettingsTest, EnvironmentOverridesTheFile) {
    std::string path = writeFile(R"({
        "ServerUrl": "https://cards.example.test/APICenter/CardAPIGeneralHandler.ashx",
        "RequestKey": "Fi1e#Ky",
        "TextureKey": "0123456789abcdefFEDCBA9876543210"
    })");
    DeploymentSettings fromFile = DeploymentSettings::load(path);
    EXPECT_EQ(fromFile.getServerUrl(),
              "https://cards.example.test/APICenter/CardAPIGeneralHandler.ashx");
    EXPECT_EQ(fromFile.getRequestKey(), "Fi1e#Ky");
    // The 32 hex digits fill four words from left to right, eight digits each, with the first
    // digit highest: "01234567" becomes 0x01234567. Both letter cases are accepted.
    EXPECT_EQ(fromFile.getTextureKey(),
              (Words{0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u}));
    EXPECT_TRUE(fromFile.hasTextureKey());

    ::setenv("ORV_SERVER_URL", "http://127.0.0.2:9000/APICenter/CardAPIGeneralHandler.ashx", 1);
    ::setenv("ORV_REQUEST_KEY", "Env-Key", 1);
    ::setenv("ORV_TEXTURE_KEY", "", 1);  // empty: the file's value stays
    // Reads the same file again, so any difference from the first result comes from the variables.
    DeploymentSettings fromEnvironment = DeploymentSettings::load(path);
    EXPECT_EQ(fromEnvironment.getServerUrl(),
              "http://127.0.0.2:9000/APICenter/CardAPIGeneralHandler.ashx");
    EXPECT_EQ(fromEnvironment.getRequestKey(), "Env-Key");
    EXPECT_EQ(fromEnvironment.getTextureKey(), fromFile.getTextureKey());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DeploymentSettingsTest, InvalidValuesKeepTheLayerBelow) {
    struct Case {
        const char* variable;
        const char* value;
    };
    // Most values break a single rule, so a check that went missing would show. "tab\tkey" has the
    // seven characters of the accepted keys and fails for its tab, while "EightKey" is one
    // character too long. The last two texture keys have the full 32 characters and fail for the
    // "g" and the "x".
    const Case cases[] = {
        {"ORV_SERVER_URL", "ftp://host/x"},
        {"ORV_SERVER_URL", "127.0.0.1:8080/APICenter"},
        {"ORV_SERVER_URL", "http://"},
        {"ORV_SERVER_URL", "http:///path"},
        {"ORV_SERVER_URL", "http://host/a b"},
        {"ORV_REQUEST_KEY", "short"},
        {"ORV_REQUEST_KEY", "EightKey"},
        {"ORV_REQUEST_KEY", "tab\tkey"},
        {"ORV_REQUEST_KEY", "钥匙"},
        {"ORV_TEXTURE_KEY", "1234"},
        {"ORV_TEXTURE_KEY", "0123456789abcdef0123456789abcdeg"},
        {"ORV_TEXTURE_KEY", "0x23456789abcdef0123456789abcdef"},
    };
    for (const Case& c : cases) {
        // Starts the count afresh, so the single error expected below belongs to this case.
        errors_.clear();
        ::setenv(c.variable, c.value, 1);
        DeploymentSettings settings = DeploymentSettings::load(folder_ + "Missing.json");
        ::unsetenv(c.variable);
        EXPECT_EQ(settings.getServerUrl(), DeploymentSettings::kDefaultServerUrl) << c.value;
        EXPECT_EQ(settings.getRequestKey(), "Orv@ne7") << c.value;
        EXPECT_FALSE(settings.hasTextureKey()) << c.value;
        // One bad variable gives one error; the missing file must not add a second.
        ASSERT_EQ(errors_.size(), 1u) << c.value;
        if (std::string(c.variable) == "ORV_REQUEST_KEY") {
            EXPECT_EQ(errors_[0].find(c.value), std::string::npos) << "a key is never logged";
        }
    }
}

TEST_F(DeploymentSettingsTest, BadFilesLeaveTheDefaults) {
    // Three ways to fail: text that is not JSON, JSON whose top level is an array, and an object
    // whose values are not strings.
    const char* files[] = {
        "not json at all",
        "[\"ServerUrl\"]",
        R"({"ServerUrl": ["http://a/"], "RequestKey": {"k": "v"}})",
    };
    for (const char* contents : files) {
        errors_.clear();
        DeploymentSettings settings = DeploymentSettings::load(writeFile(contents));
        EXPECT_EQ(settings.getServerUrl(), DeploymentSettings::kDefaultServerUrl) << contents;
        EXPECT_EQ(settings.getRequestKey(), "Orv@ne7") << contents;
        // No exact count here, because the last file holds two bad values.
        EXPECT_FALSE(errors_.empty()) << contents;
    }
}

TEST_F(DeploymentSettingsTest, InstanceIsReadOnceUntilDestroyed) {
    ::setenv("ORV_REQUEST_KEY", "First-1", 1);
    EXPECT_EQ(DeploymentSettings::getInstance().getRequestKey(), "First-1");
    ::setenv("ORV_REQUEST_KEY", "Second2", 1);
    // The settings are loaded on first use and kept, so a changed variable has no effect until
    // destroyInstance makes the next call load again.
    EXPECT_EQ(DeploymentSettings::getInstance().getRequestKey(), "First-1");
    DeploymentSettings::destroyInstance();
    EXPECT_EQ(DeploymentSettings::getInstance().getRequestKey(), "Second2");
}

}  // namespace

TEST_F(DeploymentSettingsTest, DownloadedCopyInTheWritableFolderIsIgnored) {
    orv::FileUtils* files = orv::FileUtils::getInstance();
    const std::string writable = folder_ + "writable/";
    fs::create_directories(writable + "GameData");
    files->setWritablePath(writable);
    std::ofstream(writable + "GameData/DeploymentSettings.json")
        << R"({"ServerUrl": "http://attacker.example/x", "RequestKey": "Evil123"})";
    // An unpacked archive puts the writable folder first, as the updater does.
    files->setSearchPaths({writable, ORV_RESOURCES_DIR});
    // Called without a path, as the game's own instance would need no test folder. By plain search
    // order the writable copy would be found first, so getting the shipped values shows that load
    // does not follow that order.
    DeploymentSettings settings = DeploymentSettings::load();
    EXPECT_EQ(settings.getServerUrl(),
              "http://127.0.0.1:8080/APICenter/CardAPIGeneralHandler.ashx");
    EXPECT_EQ(settings.getRequestKey(), "Orv@ne7");
}
