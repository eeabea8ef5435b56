/*
 * Plays a hopeless deal until the result card stands on screen, then checks what the card shows
 * and what its buttons do. The shared helper sets up player, map and table, in that order, and
 * hands back the card. The plain test compares the card with the game record, and the
 * parameterised one presses a button and waits for the game to be torn down. The outcome is read
 * afterwards from the record's restart flag and from the auto-open setting in the user defaults.
 */
#include "features/FeatureGameFixture.h"

#include "UserManager/SettingsKeys.h"
#include "WorldMap/FinishDataItemNode.h"
#include "WorldMap/MapConditionNode.h"
#include "WorldMap/MapPropsView.h"
#include "orv/scene/LabelTTF.h"

namespace {

class ResultCardTest : public FeatureGameFixture {
protected:
    // A game that ends at once with no move and no emptied bundle, up to
    // the result card standing on the screen.
    MapPropsView* loseToTheCard(bool newPlayer) {
        givePlayer({}, 2, newPlayer ? -4 : 5);
        // The guide was seen on this device: the new player's game is an
        // ordinary one.
        orv::UserDefault::getInstance()->setBoolForKey(settings_keys::kIsTutorialComplete, true);
        // The middle field of the last argument is the star already held: the first test finds
        // star 1 lit and stars 0 and 2 not counted as won.
        loadMap(1, 7, "摸金宝符", "1000-1-3", "0-1-0");
        TableLayout layout;
        // The open 5 has no neighbour among the nines and the stock holds no further card, so no
        // move exists from the start.
        layout.stock = {5};
        layout.bundles = {{{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}}};
        dealLayout(layout);
        playMapLevel(1, 7);
        startGame();
        // The ASSERT macros need a function that returns void, so a failure here is only recorded
        // and the caller gets null. Each caller must therefore assert on the card before using it.
        EXPECT_TRUE(
            runUntil([this] { return endPanel() && endPanel()->getGameFinishView(); }, 10.0f));
        auto* card =
            endPanel() ? dynamic_cast<MapPropsView*>(endPanel()->getGameFinishView()) : nullptr;
        if (card) {
            EXPECT_TRUE(runUntil([card] { return card->isShown(); }, 2.0f));
        }
        return card;
    }

    // Taps the middle of the button through the touch path. The ASSERT leaves only this helper,
    // not the test that called it.
    void tapButton(MapPropsView* card, int tag) {
        orv::Node* button = card->getButton(tag);
        ASSERT_NE(button, nullptr);
        tapAt(button->convertToWorldSpace(
            orv::Point(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    }

    // The default of -99 matches the value the choice test writes beforehand, so a missing key and
    // an untouched one read the same.
    static int autoOpenLevel() {
        return orv::UserDefault::getInstance()->getIntegerForKey(settings_keys::kAutoOpenLevelNode,
                                                                 -99);
    }
};

TEST_F(ResultCardTest, TheCardShowsTheGamesResults) {
    MapPropsView* card = loseToTheCard(false);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->getIsPropsView());
    EXPECT_EQ(card->getLevel(), 1);
    EXPECT_EQ(card->getTreasureTag(), 7);
    EXPECT_EQ(card->getTitleLabel()->getString(), "挑战失败");
    EXPECT_EQ(card->getCardNode()->getPosition(), orv::Point(240, 155));
    // The order is the card's own item order: coins, score, best combo, win streak. The values are
    // read from the record, so the test does not depend on what the lost game happened to pay.
    const int expected[] = {record()->getGameGetCoin(), record()->getGameGetScore(),
                            record()->getGameMaxCombo(),
                            UserManager::sharedUserManager()->userModelGetUserWinStreak()};
    for (int kind = 0; kind < 4; ++kind) {
        auto* item = dynamic_cast<FinishDataItemNode*>(card->getDataItem(kind));
        ASSERT_NE(item, nullptr) << kind;
        EXPECT_EQ(item->getValueLabel()->getString(), std::to_string(expected[kind])) << kind;
    }
    EXPECT_EQ(card->getScoreLabel()->getString(), std::to_string(record()->getGameGetScore()));

    // The star held from before lights up after a second; the others stay
    // grey.
    MapConditionNode* stars = card->getConditionNode();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getConditionLabel(1)->getString(), "剩余时间不小于1秒");
    EXPECT_EQ(stars->wonStarCount(), 1);
    // 1.8 s covers the one-second wait and leaves time for the star to finish lighting. One star
    // is held, so its sound is expected exactly once.
    step(1.8f);
    EXPECT_EQ(stars->getStar(1)->getColor(), orv::Color3B(255, 255, 255));
    EXPECT_EQ(stars->getStar(0)->getColor(), orv::Color3B(70, 70, 70));
    EXPECT_EQ(timesPlayed("UI_StarAppear_Music.mp3"), 1u);
}

// One choice on the card of a lost game: who plays next, and which level
// the map opens by itself.
struct CardChoice {
    const char* name;
    bool newPlayer;
    int button;
    bool levelCompleted;
    bool restarts;
    // -1 means no level opens by itself, 1 is the level just played, and -99 means the setting was
    // never written.
    int autoOpen;
};

class ResultCardChoiceTest : public ResultCardTest,
                             public ::testing::WithParamInterface<CardChoice> {};

TEST_P(ResultCardChoiceTest, CloseAndContinueLeadBackToTheMapOrIntoTheLevelAgain) {
    const CardChoice& c = GetParam();
    // A marker that no choice writes. Without it a value left by an earlier game could pass for
    // the result of this one.
    orv::UserDefault::getInstance()->setIntegerForKey(settings_keys::kAutoOpenLevelNode, -99);
    MapPropsView* card = loseToTheCard(c.newPlayer);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getConditionNode() == nullptr, c.newPlayer);
    // Set once the card is up, so it can only change what the button does and not how the card was
    // built.
    record()->setGameLevelComplish(c.levelCompleted);
    tapButton(card, c.button);
    stepFrames(1);
    EXPECT_EQ(card->getPressedTag(), c.button);
    // The card flies out before the choice is carried out.
    EXPECT_FALSE(record()->getGameRestart());
    // The choice is finished when the game manager is gone. Restart flag and setting are read only
    // after that, since the flag is still false while the card flies out.
    ASSERT_TRUE(runUntil([] { return GameManager::sharedGameManagerIfAny() == nullptr; }, 3.0f));
    EXPECT_EQ(timesPlayed("UI_Scene_Out.mp3"), 1u);
    EXPECT_EQ(record()->getGameRestart(), c.restarts);
    EXPECT_EQ(autoOpenLevel(), c.autoOpen);
}

// A closed card is gone from the end panel at once: it removes itself.
TEST_F(ResultCardTest, AClosedCardIsForgottenByTheEndPanel) {
    // The card must not be touched after the tap because it removes itself, so the wait asks the
    // end panel instead. A panel that is already gone counts as well.
    MapPropsView* card = loseToTheCard(false);
    ASSERT_NE(card, nullptr);
    tapButton(card, MapPropsView::kCloseTag);
    ASSERT_TRUE(runUntil([this] { return !endPanel() || !endPanel()->getGameFinishView(); }, 3.0f));
}

// An ordinary player returns to the map, and level 1 reopens only on continue after a loss. For a
// new player both buttons restart the game and leave the setting at -99.
const CardChoice kCardChoices[] = {
    {"close", false, MapPropsView::kCloseTag, false, false, -1},
    {"continueAfterALoss", false, MapPropsView::kContinueTag, false, false, 1},
    {"continueAfterACompletedLevel", false, MapPropsView::kContinueTag, true, false, -1},
    {"aNewPlayersClose", true, MapPropsView::kCloseTag, false, true, -99},
    {"aNewPlayersContinue", true, MapPropsView::kContinueTag, false, true, -99},
};

INSTANTIATE_TEST_SUITE_P(Choices, ResultCardChoiceTest, ::testing::ValuesIn(kCardChoices),
                         [](const ::testing::TestParamInfo<CardChoice>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, hence the names without spaces.
                             return std::string(info.param.name);
                         });

}  // namespace
