// The level card's entry form: props paid in coins when chosen, given back
// when unchosen or when no game is played, and the last game's props chosen
// again.

#include "GameScene/HudObject/GameNewAlterNode.h"
#include "GameScene/HudObject/MapPropsViewDelegate.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "UserManager/UserModel/PropsModel.h"
#include "WorldMap/MapConditionNode.h"
#include "WorldMap/MapPropsView.h"
#include "WorldMap/PropsItemNode.h"
#include "map-panels/PanelTestSupport.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"

namespace {

// Stands in for the map as the card's delegate and counts its calls, so a test can tell one notice
// from none or from two.
class ClosedCounter : public MapPropsViewDelegate {
public:
    void mapPropsViewClosed() override { ++closed; }
    void mapPropsViewShowGameStore() override { ++store; }
    int closed = 0;
    int store = 0;
};

// Five props priced 100, 200, 300, 400 and 500 coins.
const std::vector<PanelProp> kFiveProps = {{0, 100}, {1, 200}, {2, 300}, {3, 400}, {4, 500}};

class EntryCardTest : public PanelTest {
protected:
    // The player record and the level data are loaded before the card is made, because it takes
    // its props, prices and stars from them. The level gets treasure 2, collected with one star,
    // and treasure 3, not collected; the card is opened for treasure 2. A card that never arrives
    // fails the expectation but is still returned, so the test runs on.
    MapPropsView* openCard(int coins, int lastUsedProps = 0, int energy = 5) {
        givePlayer(coins, kFiveProps, lastUsedProps, energy);
        loadLevel({{2, true, "1-0-0"}, {3, false}});
        MapPropsView* card = MapPropsView::showOnMap(stage(), 1, kLevel, 2, &delegate, &host);
        EXPECT_TRUE(runUntil([card] { return card->isShown(); }, 2.0f));
        return card;
    }

    // The index counts from 0 in the order of kFiveProps, and at() throws on an index past the
    // last item.
    void tapProp(MapPropsView* card, int index) {
        tapAt(centreOf(card->getPropsItems().at(static_cast<std::size_t>(index))->getButton()));
        stepFrames(1);
    }
    void tapButton(MapPropsView* card, int tag) {
        tapAt(centreOf(card->getButton(tag)));
        stepFrames(1);
    }
    // Sum of the chosen props' bits, read from the items' marks.
    static int markedMask(MapPropsView* card) {
        // Each marked item adds its own bit: with items 0, 2 and 3 marked the result is 1 | 4 | 8
        // = 13. Reading the marks apart from getChosenMask lets a test compare the two.
        int mask = 0;
        for (PropsItemNode* item : card->getPropsItems())
            mask |= item->getItemIsSelected() ? item->getPropsInfo() : 0;
        return mask;
    }
    // Reads the balance from the user record, so a test sees the charge itself and not a label on
    // the card.
    static int coins() { return user()->userModelGetUserCoin(); }

    // The card is given the addresses of both members. They belong to the fixture and so outlive
    // the stage, which goes in TearDown.
    PanelHost host;
    ClosedCounter delegate;
};

// A run of prop touches from a balance, and what it leaves.
struct TouchRun {
    const char* name;
    int coins;
    // Item indices in the order touched; touching a chosen item again unchooses it.
    std::vector<int> touches;
    // The chosen props as bits, 1 << index for each.
    int mask;
    int coinsLeft;
    // The text of the last prop touched, expected even when that touch chose nothing or unchose
    // the prop.
    const char* description;
};

class PropTouchTest : public EntryCardTest, public ::testing::WithParamInterface<TouchRun> {};

TEST_P(PropTouchTest, TouchesChargeAndGiveBackCoins) {
    const TouchRun& run = GetParam();
    MapPropsView* card = openCard(run.coins);
    for (int index : run.touches)
        tapProp(card, index);
    EXPECT_EQ(card->getChosenMask(), run.mask);
    EXPECT_EQ(markedMask(card), run.mask) << "the marks show what is chosen";
    EXPECT_EQ(card->getLitDotCount(), card->getChosenCount());
    EXPECT_EQ(coins(), run.coinsLeft);
    EXPECT_EQ(card->getDescriptionLabel()->getString(), run.description);
}

// At most three props can be chosen. In the fourth run 5000 - 100 - 200 - 300 leaves 4400 and the
// touch on item 3 is not charged; unchoosing item 1 returns 200, then item 3 costs 400, which
// leaves 4200 with bits 1 | 4 | 8 = 13. In the last run 350 - 100 - 200 leaves 50, too little for
// the 300 of item 2.
const TouchRun kTouchRuns[] = {
    {"oneProp", 1000, {1}, 2, 800, "手雷:炸掉横的一排10张扑克"},
    {"chosenThenUnchosen", 1000, {1, 1}, 0, 1000, "手雷:炸掉横的一排10张扑克"},
    {"aFourthOnlyDescribes", 5000, {0, 1, 2, 3}, 7, 4400, "额外扑克:增加10张额外的扑克"},
    {"unchoosingOneLetsTheFourthIn",
     5000,
     {0, 1, 2, 3, 1, 3},
     13,
     4200,
     "额外扑克:增加10张额外的扑克"},
    {"tooFewCoinsChargeNothing", 250, {2}, 0, 250, "雷管:炸掉一列中的10张,另一列的2张"},
    {"theBalanceRunsOutMidway", 350, {0, 1, 2}, 3, 50, "雷管:炸掉一列中的10张,另一列的2张"},
};

INSTANTIATE_TEST_SUITE_P(Runs, PropTouchTest, ::testing::ValuesIn(kTouchRuns),
                         [](const ::testing::TestParamInfo<TouchRun>& info) {
                             // The name becomes part of the test's name, so it must be unique
                             // within the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The test plays the purchase prompt's answer by calling the card's callback directly; its second
// argument tells whether the purchase was made.
TEST_F(EntryCardTest, ARefusedChargeAsksForCoinsAndABoughtOneChoosesTheProp) {
    MapPropsView* card = openCard(250);
    tapProp(card, 2);
    ASSERT_NE(card->getPendingProp(), nullptr);
    EXPECT_EQ(card->getPendingProp()->getPropsTag(), 2);
    bool prompted = false;
    for (orv::Node* child : card->getChildren()) {
        // The cast gives null for children of other kinds, so only prompts are asked for their
        // type.
        auto* prompt = dynamic_cast<GameNewAlterNode*>(child);
        prompted = prompted || (prompt && prompt->getType() == kGameAlterNodePurchase);
    }
    EXPECT_TRUE(prompted) << "the coin purchase prompt is offered";

    // A cancelled purchase leaves the prop unchosen and the coins as they were.
    card->gameNewAlterNodeDisappeared(MapPropsView::kShortagePromptType, false, 0);
    EXPECT_EQ(card->getChosenMask(), 0);
    EXPECT_EQ(coins(), 250);

    tapProp(card, 2);
    // The coins must arrive before the callback, which tries the charge again on the current
    // balance: 250 + 100 - 300 leaves 50.
    user()->userModelAddUserCoin(100);  // the purchase went through
    card->gameNewAlterNodeDisappeared(MapPropsView::kShortagePromptType, true, 0);
    EXPECT_EQ(card->getChosenMask(), 4);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(card->getPendingProp(), nullptr);

    // A purchase that still does not pay for the prop charges nothing.
    tapProp(card, 4);
    // The prop costs 500 and the balance is still 50, so the reported purchase changes neither the
    // mask nor the coins.
    card->gameNewAlterNodeDisappeared(MapPropsView::kShortagePromptType, true, 0);
    EXPECT_EQ(card->getChosenMask(), 4);
    EXPECT_EQ(coins(), 50);
}

TEST_F(EntryCardTest, TheLastGamesPropsAreChosenAgainInPropOrderWhileCoinsLast) {
    // The last game used all five but the grenade; coins for the first two
    // of them (time 100, detonator 300).
    MapPropsView* card = openCard(450, 1 | 4 | 8 | 16);
    EXPECT_EQ(card->getChosenMask(), 1 | 4);
    EXPECT_EQ(markedMask(card), 1 | 4);
    // Nothing was tapped, so opening the card made the charge: 450 - 100 - 300 = 50, less than the
    // 400 and 500 of the remaining two.
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(card->getLitDotCount(), 2);
}

TEST_F(EntryCardTest, AnItemShowsItsLevelAndPriceFromTheRecord) {
    MapPropsView* card = openCard(1000);
    // Stops the test here if items are missing, since the indexing below is unchecked.
    ASSERT_EQ(card->getPropsItems().size(), 5u);
    EXPECT_EQ(card->getPropsItems()[3]->getPriceLabel()->getString(), "400");
    EXPECT_EQ(card->getPropsItems()[3]->getPositionX(), 48 * 3 - 24);
}

// The props a close or a start leaves: what is charged and what the game
// takes.
struct CardLeaving {
    const char* name;
    int button;
    int energy;
    int coinsLeft;
    // The mask left in the user record for the game: props 0 and 1 give 1 | 2 = 3, and 0 means
    // none.
    int propsTaken;
    // Whether the host was asked to enter the game, not whether a game began: PanelHost records
    // the request before it checks the energy.
    bool entered;
};

class CardLeavingTest : public EntryCardTest, public ::testing::WithParamInterface<CardLeaving> {};

TEST_P(CardLeavingTest, CoinsStayChargedOnlyForAGameThatStarts) {
    const CardLeaving& c = GetParam();
    MapPropsView* card = openCard(1000, 0, c.energy);
    tapProp(card, 0);
    tapProp(card, 1);
    ASSERT_EQ(coins(), 700);
    // The card leaves the stage during the wait; this reference keeps it alive so that the
    // condition can still ask for its parent.
    orv::RefPtr<MapPropsView> keep(card);
    tapButton(card, c.button);
    ASSERT_TRUE(runUntil([card] { return card->getParent() == nullptr; }, 4.0f));
    EXPECT_EQ(delegate.closed, 1);
    EXPECT_EQ(coins(), c.coinsLeft);
    EXPECT_EQ(user()->getUserChooseProps(), c.propsTaken);
    EXPECT_EQ(host.entered.size(), c.entered ? 1u : 0u);
    if (c.button == MapPropsView::kStartTag) {
        ASSERT_EQ(host.entered.size(), 1u);
        EXPECT_EQ(host.entered[0], (PanelHost::LevelAndTag{kLevel, 2}));
        EXPECT_EQ(timesPlayed("UI_Scene_Out.mp3"), 1u);
    }
    // Touches must be accepted again once the card has gone, whichever button was used.
    EXPECT_TRUE(orv::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

// Props 0 and 1 cost 300 of the 1000 coins. Without energy the host is still asked but answers
// false, so the 300 come back and no props are taken, as with the close button.
const CardLeaving kCardLeavings[] = {
    {"start", MapPropsView::kStartTag, 5, 700, 3, true},
    {"startWithoutEnergy", MapPropsView::kStartTag, 0, 1000, 0, true},
    {"close", MapPropsView::kCloseTag, 5, 1000, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Buttons, CardLeavingTest, ::testing::ValuesIn(kCardLeavings),
                         [](const ::testing::TestParamInfo<CardLeaving>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EntryCardTest, TheStoreButtonKeepsTheCardAndItsPropsForTheWayBack) {
    MapPropsView* card = openCard(1000);
    tapProp(card, 0);
    tapButton(card, MapPropsView::kStoreTag);
    ASSERT_TRUE(runUntil([this] { return delegate.store == 1; }, 3.0f));
    EXPECT_EQ(host.storeTabs, std::vector<int>{3});
    // Unlike a start or a close, the way to the store leaves the card on the stage with its prop
    // still paid for.
    EXPECT_EQ(card->getParent(), stage());
    EXPECT_EQ(coins(), 900);
    // Flown in again, the chosen prop stays chosen and is not charged twice.
    card->runAppearActionBegin(0);
    ASSERT_TRUE(runUntil([card] { return card->isShown(); }, 2.0f));
    EXPECT_EQ(card->getChosenMask(), 1);
    EXPECT_EQ(coins(), 900);
}

TEST_F(EntryCardTest, TheStarsAlreadyWonShineStill) {
    MapPropsView* card = openCard(1000);
    ASSERT_NE(card->getConditionNode(), nullptr);
    // Lets time pass after the card's arrival, so that the zero sound count also covers a star
    // lighting up late.
    step(0.5f);
    EXPECT_EQ(card->getConditionNode()->getStar(0)->getColor(), orv::Color3B(255, 255, 255));
    EXPECT_EQ(card->getConditionNode()->getStar(1)->getColor(), orv::Color3B(70, 70, 70));
    EXPECT_EQ(timesPlayed("UI_StarAppear_Music.mp3"), 0u);
}

}  // namespace

TEST_F(EntryCardTest, TheStatisticsLineShowsTheLevelsFiguresAndTheRankingsNewOnes) {
    keepLevelStatistics(kLevel + 1, 9, 9, 9, 9);  // another level's figures stay out
    // No figures have been kept for kLevel yet, so the line must show zeros and not the nines of
    // the next level.
    MapPropsView* first = openCard(1000);
    ASSERT_NE(first->getStatisticsLabel(), nullptr);
    EXPECT_EQ(first->getStatisticsLabel()->getString(), "本关 已玩0 胜0 最高分0 最高连击0")
        << "a level the server has not told of";
    first->removeFromParent();

    // A card made before the ranking's reply brought new figures shows them
    // once the ranking is shown (here the map's copy of that reply).
    MapPropsView* card = MapPropsView::create(1, kLevel, 2, true);
    orv::Dictionary* ranking = orv::Dictionary::create();
    ranking->setString("true", "Result");
    ranking->setString("31000", "MaxTotalScore");
    // The card takes a cached ranking only when its level and treasure match its own, so these
    // keys repeat the values given to create().
    map()->setLevelRankChapterNum(kLevel);
    map()->setLevelRankLevelNum(kLevel);
    map()->setLevelRankBonusTag(2);
    map()->setLevelFriendRankInfo(ranking);
    keepLevelStatistics(kLevel, 5, 2, 31000, 14);
    stage()->addChild(card, MapPropsView::kMapZOrder);
    ASSERT_TRUE(card->isRankingShown());
    EXPECT_EQ(card->getStatisticsLabel()->getString(), "本关 已玩5 胜2 最高分31000 最高连击14");
    EXPECT_EQ(MapPropsView::create(1, kLevel, 2, false)->getStatisticsLabel(), nullptr)
        << "the summary form has its own figures";
}
