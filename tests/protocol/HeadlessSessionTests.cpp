// The headless session end to end: the real game server in the process, the
// login, a new player's tutorial games and a map game played by the bot on the
// table, each result posted and accepted; a level asked for before it is
// unlocked gives way to the highest unlocked one.

#include <gtest/gtest.h>

#include <cstdio>

#include "HeadlessSession.h"
#include "engine/ServicesTestFolder.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/base/Ref.h"

namespace {

// The session's printed report, kept in memory.
class CapturedOutput {
public:
    CapturedOutput() : file_(open_memstream(&text_, &size_)) {}
    ~CapturedOutput() {
        if (file_)
            std::fclose(file_);
        std::free(text_);
    }
    std::FILE* file() const { return file_; }
    std::string text() {
        std::fflush(file_);
        return text_ ? std::string(text_, size_) : std::string();
    }

private:
    char* text_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_ = nullptr;
};

TEST(HeadlessSessionTest, BotPlayedGamesAreAcceptedAndOpenTheNextLevel) {
    const orv::LogLevel logLevel = orv::getLogLevel();
    orv::AutoreleasePool::getInstance()->clear();
    long baseline = orv::Ref::liveObjectCount();
    ServicesTestFolder folder;
    ScopedEnvironment url("ORV_SERVER_URL", nullptr);
    CapturedOutput out;
    std::vector<HeadlessSession::GameReport> reports;
    std::vector<std::string> scenes;
    {
        HeadlessSession::Options options;
        options.dataDirectory = folder.path() + "play";
        // A new player has only level 1: the session says so and plays it.
        options.level = 3;
        options.games = 2;
        HeadlessSession session(options, out.file());
        ASSERT_EQ(session.run(), 0) << out.text();
        reports = session.getReports();
        scenes = session.getSceneChanges();
    }
    ASSERT_EQ(reports.size(), 4u) << out.text();
    EXPECT_TRUE(reports[0].tutorial);
    EXPECT_EQ(reports[0].level, -4);
    EXPECT_EQ(reports[1].level, -3);
    for (const auto& report : reports) {
        EXPECT_TRUE(report.play.ended);
        EXPECT_TRUE(report.accepted) << "level " << report.level;
        EXPECT_GT(report.play.collects, 0);
    }
    const auto& first = reports[2];
    EXPECT_FALSE(first.tutorial);
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.treasure, 1);
    if (first.play.endType == 3) {
        EXPECT_EQ(first.before.unlockedLevel, 1);
        EXPECT_EQ(first.after.unlockedLevel, 2);
        EXPECT_GT(first.after.coins, first.before.coins);
        EXPECT_EQ(reports[3].level, 2);
    } else {
        EXPECT_EQ(first.after.unlockedLevel, 1);
        EXPECT_EQ(reports[3].level, 1);
    }
    std::string text = out.text();
    EXPECT_NE(text.find("login: player "), std::string::npos) << text;
    EXPECT_NE(text.find("game 3: level 1, treasure 1: "), std::string::npos) << text;
    EXPECT_NE(text.find("unlocked level 1 -> "), std::string::npos) << text;
    EXPECT_NE(text.find("orvane: level 3 is not unlocked yet; playing level 1, the highest "
                        "unlocked\n"),
              std::string::npos)
        << text;
    // Each game is a table scene, then the scene between games; each change
    // is printed as it happens, before the game's report.
    std::vector<std::string> expected;
    for (int game = 0; game < 4; ++game) {
        expected.push_back("game");
        expected.push_back("blank");
    }
    EXPECT_EQ(scenes, expected);
    EXPECT_LT(text.find("scene: game\nscene: blank\ngame 1: "), text.find("game 2: ")) << text;
    EXPECT_EQ(orv::getLogLevel(), logLevel) << "the session puts the log level back";
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(orv::Ref::liveObjectCount(), baseline) << "objects left by the session";
}

TEST(HeadlessSessionTest, AServerThatCannotBeReachedEndsTheSessionWithAReason) {
    ServicesTestFolder folder;
    ScopedEnvironment url("ORV_SERVER_URL", nullptr);
    CapturedOutput out;
    HeadlessSession::Options options;
    options.dataDirectory = folder.path() + "play";
    options.serverUrl = "http://127.0.0.1:9/APICenter/CardAPIGeneralHandler.ashx";
    options.requestTimeout = 5;
    HeadlessSession session(options, out.file());
    EXPECT_EQ(session.run(), 1);
    std::string text = out.text();
    EXPECT_NE(text.find("trying again (3 of 3)"), std::string::npos) << text;
    EXPECT_NE(text.find("the login did not go through"), std::string::npos) << text;
}

}  // namespace
