/*
 * Checks the stage around the table: which scenery and music a level gets, the changing ambience,
 * the time line sounds and the flight of a time bonus. Most checks read the audio recorder's list
 * of calls, so its contents must be cleared or counted from a known point. Random draws are
 * scripted where a test needs a certain sound. Time moves only when a test steps it.
 */
#include "features/FeatureGameFixture.h"

#include "GameScene/GameObject/EnvironmentObjectV2.h"
#include "GameScene/GameObject/GameMusicObject.h"
#include "GameScene/HudObject/GameHudObject.h"
#include "UserManager/UserModel/EnvironmentModel.h"

namespace {

class SceneryTest : public FeatureGameFixture {
protected:
    EnvironmentObjectV2* scenery() const { return game()->getEnvironmentObjectV2(); }
    GameMusicObject* music() const { return game()->getMusicObject(); }

    // The ambience numbers played so far, in order.
    std::vector<int> ambiencePlayed() const {
        // Takes the number out of each path, so a path ending in game_env_7.mp3 gives 7. The
        // slide's game_env_move.mp3 shares the prefix and must be left out, because std::stoi
        // throws on text without a leading number.
        std::vector<int> numbers;
        const std::string prefix = "GameMusic/game_env_";
        for (const std::string& path : audio()->effectsPlayed()) {
            const std::size_t at = path.find(prefix);
            if (at != std::string::npos && path.find("move") == std::string::npos)
                numbers.push_back(std::stoi(path.substr(at + prefix.size())));
        }
        return numbers;
    }
};

// A HUD that counts the flights reported to the controller.
class CountingHud : public GameHudObject {
public:
    // The HUD is autoreleased, so a caller has to add it to a parent before the pool is drained.
    static CountingHud* create() {
        auto* hud = new CountingHud();
        hud->init();
        hud->autorelease();
        return hud;
    }
    int reported = 0;

protected:
    // Replaces the report to the controller, so a finished flight changes nothing in the running
    // game.
    void reportFlightEnd() override { ++reported; }
};

TEST_F(SceneryTest, TheSceneryFollowsTheLevelExceptForANewPlayer) {
    struct Case {
        bool newPlayer;
        int levelType;
        int type;
        const char* sheet;
        const char* music;
        float middleOffset;
    };
    // The first two rows have the same level type 2. Only the new-player flag turns the palace
    // into the desert with its other music, and only the palace has the smaller offset of 60.
    const Case cases[] = {
        {true, 2, 0, "EnvironmentDesert", "GameMusic/game_BgSound2.mp3", 110},
        {false, 2, 2, "EnvironmentPalace", "GameMusic/game_BgSound1.mp3", 60},
        {false, 1, 1, "EnvironmentWater", "GameMusic/game_BgSound1.mp3", 110},
        {false, 3, 3, "EnvironmentKunlunMountain", "GameMusic/game_BgSound1.mp3", 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        dealLevel(1);
        // Flag and level type are set between the deal and the curtain, so they are in place when
        // the scenery is examined.
        UserManager::sharedUserManager()->userModelSetUserIsNew(c.newPlayer);
        record()->getEnvironmentModel()->setEnvironmentType(c.levelType);
        openCurtain();
        ASSERT_NE(scenery(), nullptr);
        EXPECT_EQ(scenery()->getEnvironmentType(), c.type);
        EXPECT_EQ(scenery()->getResourceStr(), c.sheet);
        EXPECT_EQ(audio()->currentMusic(), c.music);
        EXPECT_EQ(audio()->countOf("playEffect", "GameMusic/game_env_move.mp3"), 1u);
        // The table waits one screen to the right and the game has not begun.
        EXPECT_FLOAT_EQ(layer()->getPositionX(), 480);
        EXPECT_EQ(record()->getGameTimeStart(), 0);
        // The extra 0.1 s carries the clock past the last frame of the slide, where the positions
        // reach 0 and the game's start time is set.
        step(EnvironmentObjectV2::kMoveDuration + 0.1f);
        EXPECT_TRUE(scenery()->isMoveFinished());
        EXPECT_FLOAT_EQ(layer()->getPositionX(), 0);
        EXPECT_FLOAT_EQ(scenery()->getMiddleLayer()->getPositionX(), 0);
        EXPECT_FLOAT_EQ(scenery()->getMiddleOffset(), c.middleOffset);
        EXPECT_GT(record()->getGameTimeStart(), 0) << "the end of the slide starts the game";
        // The next case on a fresh stage.
        GameManager::cleanGameManager();
        // The manager goes first, then the director. Clearing the recorded calls keeps the next
        // case's count of the move sound at 1.
        orv::Director::destroyInstance();
        audio()->clearCalls();
    }
}

TEST_F(SceneryTest, TheAmbienceChangesEveryTwelveSecondsAndNeverRepeats) {
    dealLevel(1);
    startGame();
    ASSERT_NE(music(), nullptr);
    ASSERT_EQ(ambiencePlayed().size(), 1u) << "one sound with the slide";
    // The next draws give the sound that plays twice, then another.
    const int playing = music()->getPlayingBgMusicNumber();
    // A draw is one less than the sound's number. With sound 7 playing the script is 6, 6, 7: the
    // first two would repeat it and are passed over, the third gives 8. The remainder by 15 wraps
    // sound 15 round to 1.
    const auto drawFor = [](int number) { return static_cast<std::uint32_t>(number - 1); };
    orv::random::scriptArc4random({drawFor(playing), drawFor(playing), drawFor(playing % 15 + 1)});
    music()->playNextBgMusic(0);
    EXPECT_EQ(ambiencePlayed().back(), playing % 15 + 1);
    // Then every 12 seconds until the game's time is up, never the same twice.
    const std::size_t before = ambiencePlayed().size();
    // Eight intervals and half a second give exactly eight more sounds; the half second keeps the
    // last one clear of the edge.
    step(GameMusicObject::kAmbienceInterval * 8 + 0.5f);
    const std::vector<int> played = ambiencePlayed();
    EXPECT_EQ(played.size(), before + 8);
    // Starts at the first sound of the game, so the scripted change and the join to the timed ones
    // are compared too.
    for (std::size_t i = 1; i < played.size(); ++i)
        EXPECT_NE(played[i], played[i - 1]) << "at " << i;
}

TEST_F(SceneryTest, OnlyTheFirstFourLinesSound) {
    dealLevel(1);
    startGame();
    // Six calls against four sounds: the last two stay silent, and the next number rests at 5
    // instead of counting on.
    for (int line = 1; line <= 6; ++line)
        game()->musicObjectPlayLineMusic();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(timesPlayed("game_timeline_" + std::to_string(n) + ".mp3"), 1u) << n;
    EXPECT_EQ(timesPlayed("game_timeline_5.mp3"), 0u);
    EXPECT_EQ(music()->getNextLineMusicNumber(), 5);
}

TEST_F(SceneryTest, ABonusFlightReportsItsEndUnlessTheGameIsCleaningUp) {
    dealLevel(1);
    startGame();
    CountingHud* hud = CountingHud::create();
    // The layer now holds the HUD, which keeps it alive over both passes.
    layer()->addChild(hud, 1000);
    for (bool cleaning : {false, true}) {
        SCOPED_TRACE(cleaning ? "cleaning up" : "playing");
        hud->reported = 0;
        hud->runTimeLineAddTimeActionStart(orv::Point(200, 150), orv::Point(50, 260));
        ASSERT_NE(hud->getLineObjectAddTimeEffectSprite(), nullptr);
        EXPECT_NE(hud->getChildByTag(GameHudObject::kAwardTag), nullptr);
        // Set while the badge is already flying, so it is the end of the flight that must look at
        // the flag. The sprites are removed either way; only the report is dropped.
        UserManager::sharedUserManager()->gameModelSetGameEndCleanResourceState(cleaning);
        step(GameHudObject::kFlightSeconds + 0.1f);
        EXPECT_EQ(hud->getLineObjectAddTimeEffectSprite(), nullptr);
        EXPECT_EQ(hud->getChildByTag(GameHudObject::kAwardTag), nullptr);
        EXPECT_EQ(hud->reported, cleaning ? 0 : 1);
    }
    // The flag sits on the shared user manager and would otherwise stay true after the loop.
    UserManager::sharedUserManager()->gameModelSetGameEndCleanResourceState(false);
}

}  // namespace
