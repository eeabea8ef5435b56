#include "features/FeatureGameFixture.h"

#include "UserManager/SettingsKeys.h"
#include "UserManager/UserModel/BundleModel.h"
#include "orv/scene/LabelAtlas.h"

namespace {

class EndSequenceTest : public FeatureGameFixture {
protected:
    int autoOpenLevel() const {
        return orv::UserDefault::getInstance()->getIntegerForKey(settings_keys::kAutoOpenLevelNode,
                                                                 -99);
    }

    std::vector<int> revealedTreasures() const {
        std::vector<int> revealed;
        for (int i = 0; i < 7; ++i) {
            if (!treasure(i)->getCoverSprite())
                revealed.push_back(i);
        }
        return revealed;
    }

    std::vector<int> bundlesRecordedCleared() const {
        std::vector<int> cleared;
        for (int i = 0; i < 7; ++i) {
            if (record()->getBundleModelForBundleIndex(i)->getBundleClearAllCards())
                cleared.push_back(i);
        }
        return cleared;
    }

    // Two bundles of one card each that follow the open 5; the others hold
    // nines that never fit.
    void playTwoShortBundles() {
        TableLayout layout;
        layout.stock = {5, 12, 12, 12};
        layout.bundles = {{{6}, {7}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}}};
        dealLayout(layout);
        playMapLevel(1, 7);
        startGame();
    }

    // A table where nothing fits the one open 5, played until the game has
    // ended with no move.
    void playANoMoveGame() {
        TableLayout layout;
        layout.stock = {5};
        layout.bundles = {{{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}}};
        dealLayout(layout);
        startGame();
        ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 3.0f));
    }

    // A new player's no-move game, up to its result panel.
    void endANewPlayersGame() {
        givePlayer({}, 0, -4);
        // The guide was seen on this device: the new player's game is an
        // ordinary one.
        orv::UserDefault::getInstance()->setBoolForKey(settings_keys::kIsTutorialComplete, true);
        ASSERT_NO_FATAL_FAILURE(playANoMoveGame());
        ASSERT_TRUE(runUntil([this] { return endPanel()->isGameFinishViewOpened(); }, 5.0f));
    }

    void expectTheLevelRestartsUntold() const {
        EXPECT_TRUE(UserManager::sharedUserManager()->gameModelGetGameRestart());
        EXPECT_EQ(autoOpenLevel(), -99) << "the map is not told anything";
    }
};

TEST_F(EndSequenceTest, AVictoryCountsBonusesEarnsStarsAndCollectsEveryTreasure) {
    loadMap(1, 7, "摸金宝符", "1000-1-3");
    givePlayer({}, 2);
    dealLevel(-4);
    playMapLevel(1, 7);
    startGame();
    const BotResult result = playToEnd();
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.endType, kGameEndVictory);

    // The counters, as the record keeps them.
    EXPECT_EQ(record()->getGameEndType(), kGameEndVictory);
    EXPECT_EQ(UserManager::sharedUserManager()->userModelGetUserWinStreak(), 3);
    EXPECT_EQ(score()->getWinStreakLabel()->getString(), "3");
    EXPECT_EQ(record()->getGameMaxCombo(), score()->getMaxCombo());
    EXPECT_EQ(record()->getGameMaxMulti(), score()->getMaxMulti());
    EXPECT_GE(score()->getMaxCombo(), 3);
    EXPECT_GT(timer()->getLeaveTime(), 0);
    EXPECT_EQ(timer()->getCurTime(), 0) << "every second left was paid out";
    EXPECT_EQ(record()->getGameGetScore(), score()->getCurScore());
    EXPECT_GE(record()->getGameGetScore(), 3000 + 1200 * timer()->getLeaveTime());
    EXPECT_FALSE(record()->getIsCostEnergy()) << "a victory costs no energy";

    // Stars, and the mission treasure on one of the bundles.
    EXPECT_EQ(record()->getStar1Status(), 1);
    EXPECT_EQ(record()->getStar2Status(), 1);
    EXPECT_EQ(record()->getStar3Status(), 1);
    EXPECT_EQ(
        GameWorldMapManager::getInstance()->getTreasureInfo(1, 1, 7)->stringForKey("TreasureStars"),
        "1-1-1");
    int missions = 0;
    for (int i = 0; i < 7; ++i)
        missions += treasure(i)->getMissionTreasure() ? 1 : 0;
    EXPECT_EQ(missions, 1);
    EXPECT_TRUE(game()->getIsCollectionMissonTreasure());
    EXPECT_TRUE(record()->getLevelModel()->getTreasureModelForTag(7)->getTreasureHaveCollect());
    EXPECT_TRUE(record()->getGameLevelComplish());

    // Every bundle was emptied: seven treasures revealed and collected.
    EXPECT_EQ(revealedTreasures(), std::vector<int>({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(bundlesRecordedCleared(), std::vector<int>({0, 1, 2, 3, 4, 5, 6}));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(bundle(i)->getHaveCollectTreasure()) << i;
    const int treasureCoins = 10 + 20 + 30 + 40 + 50 + 60 + 70;
    EXPECT_EQ(record()->getGameGetCoin(),
              ScoreObject::convertCoinForScore(record()->getGameGetScore()) + treasureCoins);
    EXPECT_EQ(timesPlayed("game_music_win.mp3"), 1u);

    // The result panel comes 2.5 s after the genie's collect animation.
    ASSERT_TRUE(runUntil([this] { return endPanel()->isGameFinishViewOpened(); }, 5.0f));
    endPanel()->mapPropsViewContinueGame();
    EXPECT_EQ(autoOpenLevel(), -1) << "a completed level opens nothing on the map";
    // The game goes once the curtain has closed over it.
    step(1.0f);
    EXPECT_EQ(GameManager::sharedGameManagerIfAny(), nullptr) << "the game was freed";
    EXPECT_TRUE(UserManager::sharedUserManager()->gameModelGetGameEnd());
}

TEST_F(EndSequenceTest, TimeOverRevealsOnlyTheEmptiedBundlesTreasures) {
    loadMap(1, 7, "摸金宝符", "1-1-1");
    givePlayer({}, 3);
    playTwoShortBundles();
    collectInOrder({0, 1});
    timer()->setTime(1);
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 3.0f));
    EXPECT_EQ(record()->getGameEndType(), kGameEndTimeOver);
    // The streak breaks on the HUD.
    EXPECT_NE(game()->gameHudObjectGetNode()->getChildByTag(1112), nullptr);
    ASSERT_TRUE(runToEndPanel(15.0f));
    EXPECT_EQ(UserManager::sharedUserManager()->userModelGetUserWinStreak(), 0);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalFailIdle);
    EXPECT_EQ(timesPlayed("game_music_failed.mp3"), 1u);

    EXPECT_EQ(revealedTreasures(), std::vector<int>({0, 1}));
    EXPECT_EQ(bundlesRecordedCleared(), std::vector<int>({0, 1}));
    for (int i = 2; i < 7; ++i)
        EXPECT_FALSE(treasure(i)->getTreasureItem()->isEnabled()) << i;
    // No stars after a defeat.
    EXPECT_EQ(record()->getStar1Status(), 0);

    // The player takes both by touch; the last sends the genie off screen.
    tapAt(treasurePoint(0));
    tapAt(treasurePoint(1));
    step(1.2f);
    EXPECT_FALSE(endPanel()->getCollectItem()->isVisible());
    EXPECT_EQ(genie()->getAnimationType(), kImmortalLeaveScreenMiddle);
    ASSERT_TRUE(runUntil([this] { return game()->getGameEndResultStored(); }, 2.0f));
    EXPECT_FALSE(endPanel()->isGameFinishViewOpened());
    ASSERT_TRUE(runUntil([this] { return endPanel()->isGameFinishViewOpened(); }, 3.0f));
    for (int i = 2; i < 7; ++i)
        EXPECT_FALSE(bundle(i)->getHaveCollectTreasure()) << i;
    EXPECT_EQ(record()->getGameGetCoin(),
              ScoreObject::convertCoinForScore(record()->getGameGetScore()) + 10 + 20);
    EXPECT_EQ(record()->getGameGetScore(), score()->getCurScore());
    EXPECT_GT(record()->getGameGetScore(), 0);

    // "Continue" after a lost level brings its entry panel back on the map.
    endPanel()->mapPropsViewContinueGame();
    EXPECT_EQ(autoOpenLevel(), 1);
}

TEST_F(EndSequenceTest, NoMovesWithNoEmptiedBundleGoesStraightToTheResultPanel) {
    ASSERT_NO_FATAL_FAILURE(playANoMoveGame());
    EXPECT_EQ(record()->getGameEndType(), kGameEndNoMove);
    ASSERT_NE(endPanel(), nullptr);
    // The end panel is called 3.5 s after the loss, and opens the result 0.2 s
    // later with no treasure to wait for.
    step(3.6f);
    EXPECT_FALSE(endPanel()->isGameFinishViewOpened());
    step(0.2f);
    EXPECT_TRUE(endPanel()->isGameFinishViewOpened());
    EXPECT_TRUE(game()->getGameEndResultStored());
    EXPECT_EQ(genie()->getAnimationType(), kImmortalLeaveScreenLeft) << "no treasure animation";
    EXPECT_EQ(revealedTreasures(), std::vector<int>());
    EXPECT_EQ(record()->getGameGetScore(), 0);
    EXPECT_EQ(record()->getGameGetCoin(), 0);

    endPanel()->mapPropsViewClosed();
    EXPECT_EQ(autoOpenLevel(), -1);
    step(1.0f);  // the curtain closes, then the game goes
    EXPECT_EQ(GameManager::sharedGameManagerIfAny(), nullptr);
    EXPECT_FALSE(UserManager::sharedUserManager()->gameModelGetGameRestart());
}

TEST_F(EndSequenceTest, ANewPlayerClosingTheResultRestartsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(endANewPlayersGame());
    endPanel()->mapPropsViewClosed();
    expectTheLevelRestartsUntold();
}

TEST_F(EndSequenceTest, ANewPlayerContinuingRestartsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(endANewPlayersGame());
    endPanel()->mapPropsViewContinueGame();
    expectTheLevelRestartsUntold();
}

TEST_F(EndSequenceTest, TheCollectAllButtonTakesEveryRevealedTreasureOnce) {
    loadMap(1, 7, "摸金宝符", "1-1-1");
    playTwoShortBundles();
    collectInOrder({0, 1});
    game()->gameStateEnd(kGameEndNoMove);
    ASSERT_TRUE(runToEndPanel(10.0f));
    ASSERT_TRUE(endPanel()->getCollectItem()->isVisible());
    endPanel()->clickCollectTreasures();
    endPanel()->clickCollectTreasures();
    EXPECT_FALSE(endPanel()->getCollectItem()->isVisible());
    step(0.2f);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalCollectionTreasures);
    ASSERT_TRUE(runUntil([this] { return game()->getGameEndResultStored(); }, 3.0f));
    // The genie stays after its collect animation; the panel still comes.
    EXPECT_EQ(genie()->getAnimationType(), kImmortalCollectionTreasures);
    EXPECT_EQ(timesPlayed("UI_Coin_1.mp3"), 2u);
    EXPECT_EQ(record()->getGameGetCoin(),
              ScoreObject::convertCoinForScore(record()->getGameGetScore()) + 10 + 20);
    ASSERT_TRUE(runUntil([this] { return endPanel()->isGameFinishViewOpened(); }, 3.0f));
}

}  // namespace
