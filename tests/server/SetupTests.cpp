// Settings precedence and the shipped content files.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "config/SettingsLoader.h"
#include "content/Content.h"

using namespace gameserver;

namespace {

SettingsLoader::Outcome loadWith(const std::vector<std::string>& arguments,
                                 const std::map<std::string, std::string>& environment) {
    return SettingsLoader::load(arguments, [&environment](const char* name) -> const char* {
        auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

TEST(SettingsTest, DefaultsThenFileThenEnvironmentThenCommandLine) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("orvane-settings-" + std::to_string(getpid()) + ".json"))
                           .string();
    std::ofstream(path) << R"({"port": 9001, "database": "/srv/file.db", "request_key": "Abc#123",
                             "payment_mode": "off", "threads": 4})";
    SettingsLoader::Outcome outcome =
        loadWith({"--config", path, "--port", "9003"},
                 {{"ORVANE_PORT", "9002"}, {"ORVANE_DATABASE", "/srv/env.db"}});
    std::remove(path.c_str());
    ASSERT_EQ(outcome.error, "");
    const ServerSettings& s = outcome.settings;
    EXPECT_EQ(s.port, 9003);
    EXPECT_EQ(s.databasePath, "/srv/env.db");
    EXPECT_EQ(s.requestKey, "Abc#123");
    EXPECT_EQ(s.paymentMode, PaymentMode::Off);
    EXPECT_EQ(s.threads, 4);
    EXPECT_EQ(s.address, "127.0.0.1") << "loopback unless told otherwise";

    ServerSettings defaults = loadWith({}, {}).settings;
    EXPECT_EQ(defaults.requestKey, "Orv@ne7");
    EXPECT_EQ(defaults.paymentMode, PaymentMode::Test);
    EXPECT_FALSE(defaults.allowDeviceResets);
    EXPECT_TRUE(loadWith({"--help"}, {}).showHelp);
}

TEST(SettingsTest, BadValuesAreReportedWithoutShowingTheKey) {
    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
    } cases[] = {
        {{"--port", "70000"}, {}},
        {{"--payment-mode", "free"}, {}},
        {{"--no-such-option", "1"}, {}},
        {{"--port"}, {}},
        {{"--config", "/no/such/file.json"}, {}},
        {{}, {{"ORV_REQUEST_KEY", "secret-but-too-long"}}},
        {{}, {{"ORVANE_ALLOW_DEVICE_RESETS", "maybe"}}},
    };
    for (const Case& c : cases) {
        SettingsLoader::Outcome outcome = loadWith(c.arguments, c.environment);
        EXPECT_NE(outcome.error, "");
        EXPECT_EQ(outcome.error.find("secret-but-too-long"), std::string::npos) << outcome.error;
    }
}

TEST(SettingsTest, AConfigFileWithAnyOddValueIsAnErrorNotACrash) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("orvane-odd-settings-" + std::to_string(getpid()) + ".json"))
                           .string();
    const char* files[] = {
        R"({"port": 18446744073709551615})",
        R"({"port": 1e19})",
        R"({"port": -1e300})",
        R"({"port": 80.5})",
        R"({"port": [8080]})",
        R"({"threads": null})",
        R"([1, 2])",
        R"({"port": )",
    };
    std::string deep = "{\"port\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    std::vector<std::string> texts(std::begin(files), std::end(files));
    texts.push_back(deep);
    for (const std::string& text : texts) {
        std::ofstream(path) << text;
        SettingsLoader::Outcome outcome;
        EXPECT_NO_THROW(outcome = loadWith({"--config", path}, {})) << text;
        EXPECT_NE(outcome.error, "") << text;
    }
    std::remove(path.c_str());
}

TEST(ContentTest, TheShippedContentHasWhatTheGameNeeds) {
    auto content = Content::load(ORVANE_SERVER_CONTENT_DIR);
    ASSERT_GE(content->chapters().size(), 3u);
    int monsters = 0;
    for (const ChapterDef& chapter : content->chapters()) {
        EXPECT_GE(chapter.lastLevel - chapter.firstLevel + 1, 14) << "chapter " << chapter.number;
    }
    for (const LevelDef& level : content->levels()) {
        EXPECT_GE(level.treasures.size(), 2u) << "level " << level.number;
        EXPECT_LE(level.treasures.size(), 3u) << "level " << level.number;
        EXPECT_FALSE(level.steps.empty()) << "level " << level.number;
        for (const TreasureDef& t : level.treasures) {
            EXPECT_FALSE(t.name.empty());
            EXPECT_FALSE(t.shortName.empty());
        }
        monsters += level.hasMonster ? 1 : 0;
    }
    EXPECT_GT(monsters, 0);
    std::map<int, int> perTab;
    for (const GoodsDef& item : content->goods()) {
        ++perTab[item.type];
    }
    EXPECT_EQ(perTab[1], 6) << "coin packs";
    EXPECT_EQ(perTab[3], 6) << "diamond packs";
    EXPECT_GE(perTab[2], 1) << "energy";
    EXPECT_GE(perTab[4], 5) << "props";
    EXPECT_EQ(perTab[5], 3) << "skills";
    EXPECT_EQ(content->signInCycle().size(), 7u);
    EXPECT_NE(content->level(-4), nullptr);
    EXPECT_NE(content->level(-3), nullptr);
}

TEST(ContentTest, AFaultyFileStopsTheLoadWithItsPlace) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("orvane-content-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(ORVANE_SERVER_CONTENT_DIR, folder);
    std::ifstream in(folder / "levels.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Level 2 placed above level 1 breaks the map's layout rule.
    std::size_t second = text.find("\"LevelPosition\"", text.find("\"LevelSortID\": 2"));
    std::size_t open = text.find('{', second);
    text.replace(open, text.find('}', open) - open + 1, "{300,4000}");
    std::ofstream(folder / "levels.json") << text;
    try {
        Content::load(folder.string());
        ADD_FAILURE() << "the faulty file was accepted";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("lower on the map"), std::string::npos)
            << error.what();
    }
    fs::remove_all(folder);
}

}  // namespace
