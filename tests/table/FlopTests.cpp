// The flop: which slot takes a card, flops by tap and swipe with the
// cooling, the additional stock, the no-move check and the victory count-up.

#include "GameScene/GameObject/Card.h"
#include "GameTableFixture.h"

namespace {

// Kind 12 matches none of 2..10, so these bundles stay out of the way.
constexpr int kFiller = 12;

TableLayout layoutWith(std::vector<int> stock, const std::vector<std::vector<int>>& bundles) {
    return ::layoutWith(std::move(stock), bundles, kFiller);
}

// A card number for a kind; 0 leaves a slot waiting.
int numberForKind(int kind) {
    return kind == 14 ? 53 : kind;
}

}  // namespace

class FlopTest : public GameTableFixture {
protected:
    orv::Point bundleTop(int index) { return bundle(index)->getTopCard()->getCardWorldPos(); }
};

TEST_F(FlopTest, SlotChoicePrefersOrdinaryCardsAndHonoursGhostHands) {
    dealLayout(layoutWith({4, 9}, {}));
    startGame();
    struct Case {
        std::array<int, 3> slots;
        int unlocked;
        bool coverSlot2, coverSlot3;
        int expected;
    };
    const Case cases[] = {
        {{5, 7, 9}, 3, false, false, 0},
        // An ordinary open card before a joker.
        {{14, 5, 0}, 3, false, false, 1},
        // Only jokers: the last of them.
        {{14, 9, 14}, 3, false, false, 2},
        {{9, 9, 9}, 3, false, false, -1},
        // The covered slot refuses the card.
        {{9, 5, 9}, 3, true, false, -1},
        {{9, 9, 7}, 3, false, true, -1},
        // A covered ordinary match also cancels a joker found before it.
        {{14, 9, 5}, 3, false, true, -1},
        {{14, 7, 9}, 3, true, false, -1},
        // A covered slot showing a joker is a joker like any other.
        {{9, 14, 9}, 3, true, false, 1},
        {{9, 9, 14}, 3, false, true, 2},
        // Locked slots do not count.
        {{9, 5, 7}, 1, false, false, -1},
        {{9, 5, 7}, 2, false, false, 1},
    };
    Card* six = Card::card(6, true);
    for (const Case& c : cases) {
        for (int s = 0; s < 3; ++s)
            flop()->getSlotCard(s)->setCardNumber(
                numberForKind(c.slots[static_cast<std::size_t>(s)]));
        flop()->setCurUnlockSlotCount(c.unlocked);
        flop()->setIsGhostHandAffectSlot2(c.coverSlot2);
        flop()->setIsGhostHandAffectSlot3(c.coverSlot3);
        EXPECT_EQ(flop()->indexForCollectCard(six), c.expected)
            << c.slots[0] << "," << c.slots[1] << "," << c.slots[2] << " unlocked " << c.unlocked;
    }
}

TEST_F(FlopTest, GhostHandCoversASlotForItsTime) {
    dealLayout(layoutWith({4, 9}, {}));
    startGame();
    flop()->affectSlotCardByGhostHand(1, 2.0f);
    EXPECT_TRUE(flop()->getIsGhostHandAffectSlot2());
    EXPECT_EQ(flop()->getSlotCard(1)->getChildrenCount(), 3u);
    step(2.1f);
    EXPECT_FALSE(flop()->getIsGhostHandAffectSlot2());
    EXPECT_EQ(flop()->getSlotCard(1)->getChildrenCount(), 2u);
}

TEST_F(FlopTest, FirstStockCardOpensSlotZeroAndEachFlopDealsTheNext) {
    dealLayout(layoutWith({4, 8, 2}, {}));
    startGame();
    EXPECT_EQ(unlockedSlots(), 1);
    EXPECT_EQ(slotKind(0), 4);
    EXPECT_EQ(stockLeft(), 2);
    tapStock();
    EXPECT_EQ(slotKind(0), 8);
    EXPECT_EQ(stockLeft(), 1);
    // The dealt card flies to the slot and goes once the slot shows it.
    step(0.6f);
    EXPECT_EQ(faceOf(flop()->getSlotCard(0)),
              "card_" + std::to_string(flop()->getSlotCard(0)->getCardNumber()) + ".png");
    EXPECT_EQ(flop()->getFlopNode()->getChildrenCount(), 1u);
}

TEST_F(FlopTest, FlopIsRefusedWhileItCools) {
    dealLayout(layoutWith({4, 8, 2, 3}, {}));
    startGame();
    tapStock();
    ASSERT_EQ(stockLeft(), 2);
    EXPECT_FALSE(flop()->canFlopCard());
    step(0.3f);
    tapStock();
    EXPECT_EQ(stockLeft(), 2);
    step(0.25f);
    EXPECT_TRUE(flop()->canFlopCard());
    tapStock();
    EXPECT_EQ(stockLeft(), 1);
}

TEST_F(FlopTest, TapOnTheStockFlopsEvenWhenACollectWasPossible) {
    dealLayout(layoutWith({4, 8}, {{5, 6}}));
    startGame();
    ASSERT_TRUE(bundle(0)->canCollectTopCard());
    tapStock();
    EXPECT_EQ(slotKind(0), 8);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 2);
    EXPECT_TRUE(record()->getIsCostEnergy());
}

TEST_F(FlopTest, OneFlopDealsOntoEveryUnlockedSlotWhileTheStockLasts) {
    TableLayout layout = layoutWith({4, 7, 3}, {{5}});
    layout.keys[0] = {1};
    dealLayout(layout);
    startGame();
    tapBundle(0);
    step(0.6f);
    ASSERT_EQ(unlockedSlots(), 2);
    ASSERT_EQ(stockLeft(), 1);
    tapStock();
    EXPECT_EQ(slotKind(0), 3);
    EXPECT_EQ(slotKind(1), 7);
    EXPECT_EQ(stockLeft(), 0);
}

TEST_F(FlopTest, SwipeToTheRightFlopsOncePerTouch) {
    dealLayout(layoutWith({4, 8, 2, 3, 9}, {}));
    startGame();
    const orv::Point start = bundleTop(3);
    swipe(start, 49);
    EXPECT_EQ(stockLeft(), 4);
    step(0.6f);
    // 120 points in steps of 20: the flop comes past 50 and only once.
    swipe(start, 120);
    EXPECT_EQ(stockLeft(), 3);
    step(0.6f);
    swipe(start, -120);
    EXPECT_EQ(stockLeft(), 3);
}

TEST_F(FlopTest, FingerThatMovedSidewaysDoesNothingWhenLifted) {
    dealLayout(layoutWith({4, 8}, {{5, 6}}));
    startGame();
    Card* stockTop = flop()->getTopCard();
    const orv::Point stockPoint = stockTop->getCardWorldPos();
    // Leaves the stock card and comes back onto it.
    auto* dispatcher = orv::Director::getInstance()->getTouchDispatcher();
    dispatcher->touchBegan(1, stockPoint);
    dispatcher->touchMoved(1, stockPoint + orv::Point(20, 0));
    dispatcher->touchEnded(1, stockPoint);
    EXPECT_EQ(stockLeft(), 1);
    const orv::Point cardPoint = bundleTop(0);
    dispatcher->touchBegan(2, cardPoint);
    dispatcher->touchMoved(2, cardPoint + orv::Point(-15, 0));
    dispatcher->touchEnded(2, cardPoint);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 2);
    // A small wobble is still a tap.
    dispatcher->touchBegan(3, cardPoint);
    dispatcher->touchMoved(3, cardPoint + orv::Point(8, 0));
    dispatcher->touchEnded(3, cardPoint);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 1);
}

TEST_F(FlopTest, InsertedCardsGoOnTopWithTheLastDealtFirst) {
    dealLayout(layoutWith({4, 8}, {}));
    startGame();
    flop()->insertCards(table_fixture::kindsArray({3, 9}));
    EXPECT_EQ(stockLeft(), 3);
    EXPECT_EQ(flop()->getOrgFlopCardCount(), 4);
    EXPECT_EQ(flop()->getTopCard()->getCardKind(), 9);
    tapStock();
    EXPECT_EQ(slotKind(0), 9);
}

TEST_F(FlopTest, AdditionalStockComesWhenTheStockFirstRunsOut) {
    TableLayout layout = layoutWith({4}, {});
    layout.additionalStock = {9, 8, 7};
    dealLayout(layout);
    buildTable();
    ASSERT_TRUE(runUntil([this] { return flop()->getIsFirstFlopCard() == false; }, 5.0f));
    ASSERT_EQ(stockLeft(), 0);
    ASSERT_TRUE(flop()->getHaveScheduleGameOver());
    // No move is left, yet the additional stock comes first.
    ASSERT_TRUE(runUntil([this] { return stockLeft() > 0 || game()->getGameEnd(); }, 2.0f));
    EXPECT_FALSE(game()->getGameEnd());
    EXPECT_EQ(stockLeft(), 3);
    EXPECT_FALSE(flop()->getUseAdditionalProps());
    EXPECT_EQ(faceOf(flop()->getTopCard()), "card_back_Addition.png");
    EXPECT_EQ(flop()->getTopCard()->getCardKind(), 9);
    // Touches are off while it slides in.
    EXPECT_FALSE(orv::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    step(0.65f);
    EXPECT_TRUE(orv::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    ASSERT_TRUE(runUntil([this] { return inputEnabled() && tableIdle(); }, 3.0f));

    for (int kind : {9, 8}) {
        tapStock();
        EXPECT_EQ(slotKind(0), kind);
        step(2.0f);
        EXPECT_FALSE(game()->getGameEnd());
    }
    tapStock();
    EXPECT_EQ(slotKind(0), 7);
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 3.0f));
    EXPECT_EQ(record()->getGameEndType(), kGameEndNoMove);
}

TEST_F(FlopTest, NoMoveCheckWaitsForMovesAndThenEndsTheGame) {
    dealLayout(layoutWith({4}, {{5, 12}}));
    startGame();
    ASSERT_EQ(stockLeft(), 0);
    step(3.0f);
    EXPECT_FALSE(game()->getGameEnd()) << "a move is left";
    tapBundle(0);
    // Not while the collected card flies or the next card turns.
    stepFrames(5);
    EXPECT_FALSE(game()->getGameEnd());
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 1.5f));
    EXPECT_EQ(record()->getGameEndType(), kGameEndNoMove);
    EXPECT_FALSE(flop()->getHaveScheduleGameOver());
    EXPECT_TRUE(record()->getGameEnd());
}

TEST_F(FlopTest, NoMoveCheckWaitsUntilThePlayerMayTouch) {
    dealLayout(layoutWith({4}, {{5, 12}}));
    startGame();
    game()->commonInterfaceHandleUserTouch(false);
    game()->cardObjectCollect(bundle(0), 0);
    step(3.0f);
    EXPECT_FALSE(game()->getGameEnd());
    game()->commonInterfaceHandleUserTouch(true);
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 1.5f));
    EXPECT_EQ(record()->getGameEndType(), kGameEndNoMove);
}

TEST_F(FlopTest, VictoryCountUpDealsTheStockOntoEveryOpenSlot) {
    TableLayout layout = layoutWith({4, 7, 9, 9, 9, 9, 9, 9, 9}, {{5}});
    layout.keys[0] = {1};
    dealLayout(layout);
    startGame();
    tapBundle(0);
    step(0.6f);
    ASSERT_EQ(unlockedSlots(), 2);
    ASSERT_EQ(stockLeft(), 7);
    // 7 cards over 2 slots: 4 steps of 0.2 s.
    EXPECT_FLOAT_EQ(flop()->runAddScoreActionStart(0), 0.8f);
    std::vector<int> left;
    for (int stepIndex = 0; stepIndex < 5; ++stepIndex) {
        step(0.2f);
        left.push_back(stockLeft());
    }
    EXPECT_EQ(left, (std::vector<int>{5, 3, 1, 0, 0}));
    // The last step stopped the count-up, and the flop leaves.
    EXPECT_FALSE(flop()->isScheduled("flopAddScore"));
    EXPECT_TRUE(flop()->getDisappearAnimation());
}

TEST_F(FlopTest, VictoryCountUpWithAnEmptyStockTakesOneStep) {
    // A card that still fits keeps the no-move check from ending the game.
    dealLayout(layoutWith({4}, {{5, 5}}));
    startGame();
    EXPECT_FLOAT_EQ(flop()->runAddScoreActionStart(0.5f), 0);
    step(0.6f);
    EXPECT_TRUE(flop()->isScheduled("flopAddScore"));
    EXPECT_FALSE(flop()->getDisappearAnimation());
    step(0.15f);
    EXPECT_FALSE(flop()->isScheduled("flopAddScore"));
    EXPECT_TRUE(flop()->getDisappearAnimation());
}
