/*
 * Follows a bundle's treasure from covered to revealed to collected, for ordinary treasures, for
 * one turned into the map's mission treasure and for one flagged by the level data. The bundle
 * controls the reveal and remembers the collect, the treasure node carries the looks, and the
 * score panel and game record receive the results. A reveal has to finish before a tap can
 * collect, so the tests step a full second between the two.
 */
#include "features/FeatureGameFixture.h"

#include "orv/scene/LabelBMFont.h"
#include "orv/scene/LabelTTF.h"

namespace {

class TreasureTest : public FeatureGameFixture {
protected:
    void play() {
        TableLayout layout;
        // The nines match neither the 5 nor the queens, so no bundle empties by play and each
        // reveal comes from the test itself.
        layout.stock = {5, 12, 12};
        layout.bundles = {{{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}}};
        dealLayout(layout);
        startGame();
        ASSERT_NE(treasure(0), nullptr);
    }
};

TEST_F(TreasureTest, MissionNamesAreWrittenOneCharacterALine) {
    struct Row {
        const char* name;
        const char* vertical;
    };
    // The names are split by character and not by byte, although a Chinese character takes three
    // bytes in UTF-8 and A takes one. No line break follows the last character.
    const Row rows[] = {
        {"摸金宝符", "摸\n金\n宝\n符"},
        {"AB", "A\nB"},
        {"宝A箱", "宝\nA\n箱"},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TreasureObject::verticalName(row.name), row.vertical) << row.name;
}

TEST_F(TreasureTest, ACoveredTreasureCannotBeTakenAndTheRevealPlaysOnce) {
    play();
    TreasureObject* t = treasure(3);
    EXPECT_NE(t->getCoverSprite(), nullptr);
    EXPECT_FALSE(t->getTreasureItem()->isEnabled());
    EXPECT_FALSE(t->getMissionTreasure());
    EXPECT_EQ(t->getTreasureKind(), 1003);
    EXPECT_EQ(t->getCoinCoint(), 40);
    // Called directly, because a tap would not get past the disabled item. This way the click
    // handler's own refusal is tested.
    t->clickTreasure();
    step(1.5f);
    EXPECT_FALSE(bundle(3)->getHaveCollectTreasure()) << "a covered treasure stays";

    bundle(3)->handleBundleTreasureCollectable(true);
    EXPECT_EQ(t->getCoverSprite(), nullptr);
    // A second reveal running beside the first would raise this count to 2.
    EXPECT_EQ(t->getTreasureItem()->numberOfRunningActions(), 1u);
    bundle(3)->handleBundleTreasureCollectable(true);
    EXPECT_EQ(t->getTreasureItem()->numberOfRunningActions(), 1u) << "the reveal plays once";
    // Collectable and fully shown are separate states: the cover is gone at once, but the item can
    // be pressed only when the animation has ended.
    EXPECT_FALSE(bundle(3)->getIsTreasureAppearComplete());
    step(1.0f);
    EXPECT_TRUE(bundle(3)->getIsTreasureAppearComplete());
    EXPECT_TRUE(t->getTreasureItem()->isEnabled());
}

TEST_F(TreasureTest, ATreasureIsCollectedOnceForItsCoins) {
    play();
    game()->gameStateEnd(kGameEndNoMove);
    bundle(1)->handleBundleTreasureCollectable(true);
    step(1.0f);
    // Coins and sounds are compared with their state before the tap, so anything earlier in the
    // game does not matter.
    const int coinsBefore = score()->getCoinCount();
    const std::size_t soundsBefore = timesPlayed("UI_Coin_1.mp3");
    tapAt(treasurePoint(1));
    // A second tap and then a direct call follow while the first collect is still running. All
    // three together must pay the 20 coins once.
    tapAt(treasurePoint(1));
    bundle(1)->collectTreasure(0);
    // The label is already up after half a second, before the coins are checked, and is hidden
    // again by the end.
    step(0.5f);
    ASSERT_NE(treasure(1)->getScoreLabel(), nullptr);
    EXPECT_TRUE(treasure(1)->getScoreLabel()->isVisible());
    EXPECT_EQ(treasure(1)->getScoreLabel()->getString(), "+20");
    step(1.0f);
    EXPECT_TRUE(bundle(1)->getHaveCollectTreasure());
    EXPECT_EQ(score()->getCoinCount(), coinsBefore + 20);
    EXPECT_EQ(timesPlayed("UI_Coin_1.mp3"), soundsBefore + 1);
    step(1.5f);
    EXPECT_FALSE(treasure(1)->getTreasureItem()->isVisible());
    EXPECT_FALSE(treasure(1)->getScoreLabel()->isVisible());
    EXPECT_FALSE(game()->getIsCollectionMissonTreasure());
}

TEST_F(TreasureTest, TheMissionLookComesWithTheRevealAndIsRecordedWhenTaken) {
    loadMap(1, 7, "摸金宝符", "100-10-3");
    play();
    playMapLevel(1, 7);
    // Tag 7 is the one loaded with the map. It becomes the treasure's kind, and the collect is
    // recorded under it.
    bundle(4)->setTreasureBecomeTaskTreasure(7, "摸金宝符");
    TreasureObject* t = treasure(4);
    EXPECT_TRUE(t->getMissionTreasure());
    EXPECT_EQ(t->getTreasureKind(), 7);
    ASSERT_NE(t->getTreasureNameLabel(), nullptr);
    EXPECT_EQ(t->getTreasureNameLabel()->getString(), "摸\n金\n宝\n符");
    EXPECT_FALSE(t->getNameBgSprite()->isVisible()) << "hidden until the reveal";
    EXPECT_EQ(t->getEffectLightSprite(), nullptr);

    game()->gameStateEnd(kGameEndNoMove);
    bundle(4)->handleBundleTreasureCollectable(true);
    step(1.0f);
    EXPECT_TRUE(t->getNameBgSprite()->isVisible());
    EXPECT_TRUE(t->getTreasureNameLabel()->isVisible());
    ASSERT_NE(t->getEffectLightSprite(), nullptr);
    EXPECT_EQ(t->getEffectLightSprite()->numberOfRunningActions(), 1u) << "the light turns";
    tapAt(treasurePoint(4));
    // Two frames are enough for the name plate to be removed and its pointer cleared, long before
    // the collect itself is complete.
    stepFrames(2);
    EXPECT_EQ(t->getNameBgSprite(), nullptr) << "the plate goes with the collect";
    step(1.1f);
    EXPECT_TRUE(game()->getIsCollectionMissonTreasure());
    EXPECT_TRUE(record()->getLevelModel()->getTreasureModelForTag(7)->getTreasureHaveCollect());
    EXPECT_TRUE(record()->getGameLevelComplish()) << "the level's only treasure";
}

TEST_F(TreasureTest, ALevelMissionFlagShowsAsAnOrdinaryTreasureButIsRecorded) {
    // The card-data reply marks bundle 2's treasure as the mission treasure.
    dealLevel(-4);
    startGame();
    // Bundle and treasure each keep a mission flag, and here only the bundle's is set. The looks
    // follow the treasure's flag, so no plate or light appears, yet the collect still counts for
    // the mission.
    ASSERT_TRUE(bundle(2)->getMissionTreasure());
    EXPECT_FALSE(treasure(2)->getMissionTreasure());
    EXPECT_EQ(treasure(2)->getNameBgSprite(), nullptr);
    game()->gameStateEnd(kGameEndNoMove);
    bundle(2)->handleBundleTreasureCollectable(true);
    step(1.0f);
    EXPECT_EQ(treasure(2)->getEffectLightSprite(), nullptr);
    tapAt(treasurePoint(2));
    step(1.1f);
    EXPECT_TRUE(game()->getIsCollectionMissonTreasure());
}

}  // namespace
