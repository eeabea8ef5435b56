// The headless session end to end: the app launched against the real game
// server in the process, the flow driver playing a new player's scenes
// through (tutorial games, result cards, the map, map games by the bot),
// each result posted and accepted; a level asked for before it is unlocked
// gives way to the highest unlocked one; a server that cannot be reached is
// a dead end named by its scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GameScene/GameManager.h"
#include "HeadlessSession.h"
#include "engine/ServicesTestFolder.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/base/Ref.h"

namespace {

// Deals the bot plays the same way every run. With the first both map games
// are won, so level 3 opens and its story shows on the map; with the second
// the first map game is lost.
constexpr unsigned kBothMapGamesWon = 1;
constexpr unsigned kFirstMapGameLost = 131;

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

// Joins `scenes` with spaces.
std::string joined(const std::vector<std::string>& scenes) {
    std::string text;
    for (const std::string& scene : scenes)
        text += (text.empty() ? "" : " ") + scene;
    return text;
}

// The names of the printed "scene: NAME" lines, in order.
std::vector<std::string> printedScenes(const std::string& text) {
    std::vector<std::string> scenes;
    const std::string mark = "scene: ";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        at += mark.size();
        scenes.push_back(text.substr(at, text.find('\n', at) - at));
    }
    return scenes;
}

// What a finished session left.
struct PlayedSession {
    int result = 0;
    std::string text;
    std::vector<HeadlessSession::GameReport> reports;
    std::vector<std::string> scenes;
};

// A new player's session in `folder` that asks for level 3 with treasure 2
// and plays two map games, dealt from `seed`.
PlayedSession playTwoMapGamesAskingForLevel3(ServicesTestFolder& folder, unsigned seed) {
    CapturedOutput out;
    HeadlessSession::Options options;
    options.dataDirectory = folder.path() + "play";
    options.level = 3;
    options.treasure = 2;
    options.games = 2;
    options.seed = seed;
    PlayedSession played;
    {
        HeadlessSession session(options, out.file());
        played.result = session.run();
        played.reports = session.getReports();
        played.scenes = session.getSceneChanges();
    }
    played.text = out.text();
    return played;
}

// A new player from the launch: the scenes the window's driver plays, each
// printed as it comes, the level asked for given way to the highest
// unlocked in one line, every game's report once its result went through,
// and nothing left behind.
TEST(HeadlessSessionTest, ANewPlayerPlaysTheWindowsScenesAndEachGameIsReported) {
    const orv::LogLevel logLevel = orv::getLogLevel();
    orv::AutoreleasePool::getInstance()->clear();
    long baseline = orv::Ref::liveObjectCount();
    ServicesTestFolder folder;
    ScopedEnvironment url("ORV_SERVER_URL", nullptr);
    // A new player has only level 1: the session says so and plays it.
    const PlayedSession played = playTwoMapGamesAskingForLevel3(folder, kBothMapGamesWon);
    const std::string& text = played.text;
    ASSERT_EQ(played.result, 0) << text;
    const std::vector<HeadlessSession::GameReport>& reports = played.reports;
    const std::vector<std::string>& scenes = played.scenes;
    EXPECT_EQ(joined(scenes),
              "launch-video name-entry app-loading game-loading game result game-loading game "
              "result game-loading map story map game-loading game pause game pause game result "
              "game game-loading map treasure-panel entry-panel game-loading game result game "
              "game-loading map story map rankings map messages map chapters map");
    EXPECT_EQ(printedScenes(text), scenes) << text;

    ASSERT_EQ(reports.size(), 4u) << text;
    EXPECT_TRUE(reports[0].tutorial);
    EXPECT_TRUE(reports[1].tutorial);
    EXPECT_EQ(reports[0].level, -4);
    EXPECT_EQ(reports[1].level, -3);
    for (const auto& report : reports) {
        EXPECT_TRUE(report.play.ended) << "level " << report.level;
        EXPECT_NE(report.play.endType, 0) << "level " << report.level;
        EXPECT_GT(report.play.seconds, 0) << "level " << report.level;
        EXPECT_GT(report.play.collects, 0) << "level " << report.level;
        EXPECT_TRUE(report.accepted) << "level " << report.level;
    }
    // The scenes above follow from the deal: a change to the deals or the
    // bot that loses a map game wants another seed.
    EXPECT_EQ(reports[2].play.endType, kGameEndVictory) << text;
    EXPECT_EQ(reports[3].play.endType, kGameEndVictory) << text;
    const auto& first = reports[2];
    EXPECT_FALSE(first.tutorial);
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.treasure, 2);
    EXPECT_EQ(first.before.unlockedLevel, 1);
    if (first.play.endType == 3) {
        EXPECT_EQ(first.after.unlockedLevel, 2);
        EXPECT_GT(first.after.coins, first.before.coins);
    }
    // The next game is where the player stands, as far as the map has it.
    EXPECT_GE(reports[3].level, 1);
    EXPECT_LE(reports[3].level, first.after.unlockedLevel);
    EXPECT_EQ(reports[3].before.coins, first.after.coins);

    EXPECT_NE(text.find("login: player "), std::string::npos) << text;
    EXPECT_NE(text.find("scene: map\norvane: level 3 is not unlocked yet; playing level 1 "
                        "instead\nscene: game-loading\n"),
              std::string::npos)
        << text;
    // A game's report comes once the loading after its card has sent the
    // result, before the next scene.
    EXPECT_NE(text.find("scene: result\nscene: game-loading\ngame 1: tutorial, level -4, "
                        "treasure 0: "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("game 3: level 1, treasure 2: "), std::string::npos) << text;
    EXPECT_NE(text.find("result accepted\n  player: coins "), std::string::npos) << text;
    EXPECT_NE(text.find("unlocked level 1 -> "), std::string::npos) << text;
    EXPECT_NE(text.find("orvane: 4 games played\n"), std::string::npos) << text;
    EXPECT_EQ(orv::getLogLevel(), logLevel) << "the session puts the log level back";
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(orv::Ref::liveObjectCount(), baseline) << "objects left by the session";
}

// A lost map game: the map gives the player the lost level's panel again and
// the next game plays it once more; no level opens, so the map tells no story
// after it.
TEST(HeadlessSessionTest, ALostMapGameIsPlayedAgainAndOpensNoStory) {
    ServicesTestFolder folder;
    ScopedEnvironment url("ORV_SERVER_URL", nullptr);
    const PlayedSession played = playTwoMapGamesAskingForLevel3(folder, kFirstMapGameLost);
    const std::string& text = played.text;
    ASSERT_EQ(played.result, 0) << text;
    const std::vector<HeadlessSession::GameReport>& reports = played.reports;
    ASSERT_EQ(reports.size(), 4u) << text;
    ASSERT_NE(reports[2].play.endType, kGameEndVictory) << "the deal no longer loses\n" << text;
    EXPECT_EQ(reports[2].after.unlockedLevel, 1);
    EXPECT_EQ(reports[3].level, 1);
    EXPECT_EQ(reports[3].treasure, 2);
    // From the lost game's card on: the panels of the same level, the game
    // again, and back on the map no story before the rankings, the messages
    // and the chapter overview.
    const std::string afterLoss =
        "result game game-loading map treasure-panel entry-panel game-loading game result game "
        "game-loading map rankings map messages map chapters map";
    const std::string all = joined(played.scenes);
    EXPECT_EQ(all.substr(all.size() - std::min(all.size(), afterLoss.size())), afterLoss) << all;
}

TEST(HeadlessSessionTest, AServerThatCannotBeReachedIsADeadEndNamedWithItsScene) {
    const orv::LogLevel logLevel = orv::getLogLevel();
    ServicesTestFolder folder;
    ScopedEnvironment url("ORV_SERVER_URL", nullptr);
    CapturedOutput out;
    HeadlessSession::Options options;
    options.dataDirectory = folder.path() + "play";
    options.serverUrl = "http://127.0.0.1:9/APICenter/CardAPIGeneralHandler.ashx";
    options.requestTimeout = 5;
    HeadlessSession session(options, out.file());
    EXPECT_EQ(session.run(), 1);
    const std::string text = out.text();
    EXPECT_NE(text.find("orvane: dead end in the scene app-loading: an exchange with the game "
                        "server failed, and sending it again did not help; the login did not "
                        "go through\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(session.getSceneChanges().back(), "app-loading");
    EXPECT_TRUE(session.getReports().empty());
    EXPECT_EQ(orv::getLogLevel(), logLevel) << "the session puts the log level back";
}

}  // namespace
