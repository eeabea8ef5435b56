// A collect from a bundle to a flop slot and what it sets off: the next card
// turning over, jokers, prop cards, consecutive pairs, key cards, explosions
// and the victory.

#include <set>
#include "GameScene/GameObject/CardCollectModel.h"
#include "orv/services/RecordingAudioBackend.h"

#include "GameTableFixture.h"

namespace {

// Kind 10 matches none of 2..8, so filler bundles stay out of the way.
constexpr int kFiller = 10;

TableLayout layoutWith(std::vector<int> stock, const std::vector<std::vector<int>>& bundles) {
    return ::layoutWith(std::move(stock), bundles, kFiller);
}

}  // namespace

class CollectFlowTest : public GameTableFixture {
protected:
    BundleCard* cardOf(int bundleIndex, int position) {
        return bundle(bundleIndex)->getCardAtIndex(position);
    }
};

TEST_F(CollectFlowTest, CollectSendsTheTopCardToItsSlotAndTurnsTheNextOne) {
    dealLayout(layoutWith({4, 12, 12}, {{5, 8, 2}}));
    startGame();
    ASSERT_EQ(slotKind(0), 4);
    ASSERT_EQ(topKind(0), 5);
    const int flownCardsBefore = static_cast<int>(layer()->getChildrenCount());

    tapBundle(0);
    // The slot's open card is the collected one at once; its face follows
    // when the card lands.
    EXPECT_EQ(slotKind(0), 5);
    EXPECT_EQ(cardsInFlight(), 1);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 2);
    EXPECT_EQ(topKind(0), 8);
    EXPECT_TRUE(record()->getIsCostEnergy());
    EXPECT_EQ(static_cast<int>(layer()->getChildrenCount()), flownCardsBefore + 1);
    // The new top card turns over and refuses a collect meanwhile.
    BundleCard* next = bundle(0)->getTopCard();
    EXPECT_TRUE(next->getFlopAnimation());
    EXPECT_FALSE(bundle(0)->canCollectTopCard());

    step(0.5f);
    EXPECT_EQ(cardsInFlight(), 0);
    EXPECT_TRUE(next->getFrontDisplay());
    EXPECT_FALSE(next->getFlopAnimation());
    EXPECT_EQ(faceOf(flop()->getSlotCard(0)),
              "card_" + std::to_string(flop()->getSlotCard(0)->getCardNumber()) + ".png");
    EXPECT_EQ(static_cast<int>(layer()->getChildrenCount()), flownCardsBefore);
}

TEST_F(CollectFlowTest, CardRefusesACollectWhileItTurnsOver) {
    dealLayout(layoutWith({4, 12}, {{5, 6, 2}}));
    startGame();
    tapBundle(0);
    stepFrames(2);
    // 6 would go onto 5, but it is still turning.
    tapBundle(0);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 2);
    EXPECT_EQ(slotKind(0), 5);
    step(0.5f);
    tapBundle(0);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 1);
    EXPECT_EQ(slotKind(0), 6);
}

TEST_F(CollectFlowTest, BundleOfOneCardIsClearedByOneCollect) {
    dealLayout(layoutWith({4, 12}, {{5}}));
    startGame();
    tapBundle(0);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 0);
    EXPECT_TRUE(bundle(0)->getCardsCleanUp());
    EXPECT_EQ(bundle(0)->getTopCard(), nullptr);
    EXPECT_TRUE(game()->bundleObjectIsSingleBundleCardsCleanup(0));
    EXPECT_FALSE(game()->getGameEnd());
}

TEST_F(CollectFlowTest, JokerTurnsUpAndTakesAnyCard) {
    dealLayout(layoutWith({4, 12}, {{5, 14, 3}, {9, 2}}));
    startGame();
    tapBundle(0);
    step(0.5f);
    BundleCard* joker = bundle(0)->getTopCard();
    ASSERT_EQ(joker->getCardKind(), 14);
    ASSERT_NE(joker->getJokerSprite(), nullptr);
    // The joker goes onto the 5, and then a 9 onto the joker.
    tapBundle(0);
    EXPECT_EQ(slotKind(0), 14);
    EXPECT_TRUE(flop()->flopObjectHasGhostCard());
    step(0.5f);
    EXPECT_TRUE(bundle(1)->canCollectTopCard());
    tapBundle(1);
    EXPECT_EQ(slotKind(0), 9);
    EXPECT_FALSE(flop()->flopObjectHasGhostCard());
}

TEST_F(CollectFlowTest, ConsecutivePairTurnsUpTogether) {
    dealLayout(layoutWith({4, 12}, {{5, 6, 7, 2}}));
    startGame();
    cardOf(0, 1)->addCardFunction(kCardFunctionConsecutive, 10);
    cardOf(0, 2)->addCardFunction(kCardFunctionConsecutive, 11);
    tapBundle(0);
    step(0.5f);
    EXPECT_TRUE(cardOf(0, 0)->getFrontDisplay());
    EXPECT_TRUE(cardOf(0, 1)->getFrontDisplay());
    EXPECT_FALSE(cardOf(0, 2)->getFrontDisplay());
    // The second of the pair turns nothing when it becomes the top card.
    tapBundle(0);
    step(0.5f);
    ASSERT_EQ(topKind(0), 7);
    EXPECT_FALSE(cardOf(0, 1)->getFrontDisplay()) << "the card under the pair stays down";
    // Once the pair is gone the next card turns over as usual.
    tapBundle(0);
    step(0.5f);
    ASSERT_EQ(topKind(0), 2);
    EXPECT_TRUE(cardOf(0, 0)->getFrontDisplay());
}

TEST_F(CollectFlowTest, PropCardTurnsUpAloneEvenAsTheFirstOfAPair) {
    dealLayout(layoutWith({4, 12}, {{5, 6, 7, 2}}));
    startGame();
    cardOf(0, 1)->addCardFunction(kCardFunctionBomb, 0);
    cardOf(0, 1)->addCardFunction(kCardFunctionConsecutive, 10);
    tapBundle(0);
    step(0.5f);
    EXPECT_TRUE(cardOf(0, 0)->getFrontDisplay());
    EXPECT_FALSE(cardOf(0, 1)->getFrontDisplay());
}

TEST_F(CollectFlowTest, HiddenPairsAndPropsFollowTheirPlacementRules) {
    dealLevel(1);
    startGame();
    game()->bundleObjectGenerateCardFuncton(kCardFunctionConsecutive, 10);
    int pairs = 0;
    for (int b = 0; b < 7; ++b) {
        for (int p = 0; p < bundle(b)->getCurCardCount(); ++p) {
            BundleCard* card = cardOf(b, p);
            if (!card->hasCardFunction(kCardFunctionConsecutive) || card->getCardFuncData() != 10)
                continue;
            ++pairs;
            EXPECT_GE(p, 1) << "the top card is never part of a pair";
            BundleCard* second = cardOf(b, p + 1);
            ASSERT_NE(second, nullptr);
            EXPECT_TRUE(second->hasCardFunction(kCardFunctionConsecutive));
            EXPECT_EQ(second->getCardFuncData(), 11);
            if (card->getCardKind() != 14) {
                EXPECT_EQ(second->getCardKind(), card->getCardKind() % 13 + 1);
            }
        }
    }
    EXPECT_EQ(pairs, 1);

    std::vector<int> chosen;
    for (int i = 0; i < 7; ++i) {
        const int flag = i % 2 ? kCardFunctionGrenade : kCardFunctionBomb;
        const int index = game()->bundleObjectGenerateCardFuncton(flag, i);
        ASSERT_GE(index, 0);
        EXPECT_EQ(std::count(chosen.begin(), chosen.end(), index), 0) << "one prop per bundle";
        chosen.push_back(index);
        int found = 0;
        for (int p = 0; p < bundle(index)->getCurCardCount(); ++p) {
            if (cardOf(index, p)->hasCardFunction(flag)) {
                ++found;
                EXPECT_GE(p, 2);
                EXPECT_LE(p, 4);
            }
        }
        EXPECT_EQ(found, 1);
    }
    // Every bundle hides a prop now: there is no room for another.
    EXPECT_EQ(game()->bundleObjectGenerateCardFuncton(kCardFunctionBomb, 0), -1);
}

TEST_F(CollectFlowTest, ShortBundleHandsOutOnlyCardsItHolds) {
    dealLayout(layoutWith({4, 12}, {{5, 6, 7}, {5, 6, 7, 8}}));
    startGame();
    std::set<int> seenShort, seenFour;
    for (int draw = 0; draw < 200; ++draw) {
        seenShort.insert(bundle(0)->getRandomCard(2, 3)->getBundleCardIndex());
        seenFour.insert(bundle(1)->getRandomCard(2, 3)->getBundleCardIndex());
    }
    EXPECT_EQ(seenShort, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(seenFour, (std::set<int>{2, 3}));
}

// --- key cards ------------------------------------------------------------------------

TEST_F(CollectFlowTest, KeyCardSendsTheCardUnderItIntoTheNewSlot) {
    TableLayout layout = layoutWith({4, 12, 12}, {{5, 11, 2}});
    layout.keys[0] = {1};
    dealLayout(layout);
    startGame();
    ASSERT_TRUE(bundle(0)->getTopCard()->hasCardFunction(kCardFunctionKey));

    tapBundle(0);
    EXPECT_EQ(unlockedSlots(), 2);
    EXPECT_EQ(slotKind(0), 5);
    // The new slot waits with a card back; the card under the key is held
    // for it and cannot be taken meanwhile.
    EXPECT_EQ(slotKind(1), 0);
    EXPECT_EQ(faceOf(flop()->getSlotCard(1)), "card_back.png");
    EXPECT_FALSE(bundle(0)->canCollectTopCard());
    tapBundle(0);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 2);

    step(0.12f);
    // 11 matches nothing open, and goes into the new slot all the same.
    EXPECT_EQ(slotKind(1), 11);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 1);
    EXPECT_EQ(topKind(0), 2);
    EXPECT_EQ(faceOf(flop()->getSlotCard(1)), "card_back.png");
    step(1.5f);
    EXPECT_EQ(faceOf(flop()->getSlotCard(1)),
              "card_" + std::to_string(flop()->getSlotCard(1)->getCardNumber()) + ".png");
    EXPECT_TRUE(bundle(0)->getTopCard()->getFrontDisplay());
    EXPECT_EQ(cardsInFlight(), 0);
}

TEST_F(CollectFlowTest, KeyCardLastOfItsBundleOpensTheSlotWithAStockCard) {
    TableLayout layout = layoutWith({4, 7, 12, 12}, {{5}});
    layout.keys[0] = {1};
    dealLayout(layout);
    startGame();
    ASSERT_EQ(stockLeft(), 3);
    tapBundle(0);
    EXPECT_EQ(unlockedSlots(), 2);
    EXPECT_EQ(slotKind(1), 7);
    EXPECT_EQ(stockLeft(), 2);
    step(0.3f);
    EXPECT_EQ(faceOf(flop()->getSlotCard(1)), "card_back.png");
    step(0.2f);
    EXPECT_EQ(faceOf(flop()->getSlotCard(1)),
              "card_" + std::to_string(flop()->getSlotCard(1)->getCardNumber()) + ".png");
}

// Our choice for a key card that is the last of its bundle while the stock is
// empty: the slot opens showing a card back and takes the next card dealt.
TEST_F(CollectFlowTest, KeyCardLastOfItsBundleWithEmptyStockOpensAWaitingSlot) {
    TableLayout layout = layoutWith({4}, {{5}, {6, 2}});
    layout.keys[0] = {1};
    dealLayout(layout);
    startGame();
    ASSERT_EQ(stockLeft(), 0);
    tapBundle(0);
    EXPECT_EQ(unlockedSlots(), 2);
    EXPECT_EQ(slotKind(1), 0);
    EXPECT_EQ(faceOf(flop()->getSlotCard(1)), "card_back.png");
    EXPECT_EQ(flop()->indexForCollectCard(bundle(1)->getTopCard()), 0);
    step(0.5f);
    EXPECT_FALSE(game()->getGameEnd());

    // Extra cards bought later are dealt onto it like onto any open slot.
    flop()->insertCards(table_fixture::kindsArray({9, 3}));
    ASSERT_EQ(stockLeft(), 2);
    step(0.5f);
    tapStock();
    EXPECT_EQ(slotKind(0), 3);
    EXPECT_EQ(slotKind(1), 9);
    EXPECT_EQ(stockLeft(), 0);
}

TEST_F(CollectFlowTest, KeyCardWithAllSlotsOpenIsCollectedLikeAnyCard) {
    TableLayout layout = layoutWith({4, 12, 12, 12}, {{5}, {6, 9}, {7, 3, 3}});
    layout.keys[0] = {1};
    layout.keys[1] = {1};
    layout.keys[2] = {1};
    dealLayout(layout);
    startGame();
    tapBundle(0);
    step(0.5f);
    tapBundle(1);
    step(0.5f);
    ASSERT_EQ(unlockedSlots(), 3);
    EXPECT_EQ(slotKind(2), 9);
    EXPECT_EQ(flop()->indexForReadyUnlock(), -1);

    tapBundle(2);
    EXPECT_EQ(unlockedSlots(), 3);
    EXPECT_EQ(slotKind(0), 7);
    EXPECT_EQ(bundle(2)->getCurCardCount(), 2);
    step(0.5f);
    EXPECT_EQ(bundle(2)->getCurCardCount(), 2);
    EXPECT_TRUE(bundle(2)->getTopCard()->getFrontDisplay());
}

// --- explosions, magnet -------------------------------------------------------------------

TEST_F(CollectFlowTest, DetonatorChainBlowsUpItsCountIntoSlotZero) {
    dealLayout(layoutWith({4, 12}, {{9, 9, 9, 3, 8, 8}, {11, 11, 11, 11, 11, 11}}));
    startGame();
    bundle(0)->setExplodeCardsNum(3);
    bundle(0)->runBundleExplodeAllCardStart(0);
    EXPECT_TRUE(bundle(0)->isRunningBundleAnimation());
    step(1.2f);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 3);
    EXPECT_FALSE(bundle(0)->getExplodeAllAnimation());
    // The last exploded card became slot 0's open card, whatever its kind.
    EXPECT_EQ(slotKind(0), 9);
    step(0.5f);
    EXPECT_EQ(topKind(0), 3);
    EXPECT_FALSE(bundle(0)->canCollectTopCard());
    EXPECT_EQ(cardsInFlight(), 0);

    // Without a limit the chain runs until the bundle is cleared.
    bundle(1)->runBundleExplodeAllCardStart(0);
    step(3.0f);
    EXPECT_TRUE(bundle(1)->getCardsCleanUp());
    EXPECT_FALSE(bundle(1)->getExplodeAllAnimation());
    EXPECT_EQ(slotKind(0), 11);
}

TEST_F(CollectFlowTest, EveryCardOfADetonatorChainGoesOffWithABang) {
    // Count 1 still blows up two cards; -1 runs until the bundle is empty,
    // and the empty bundle at the end makes no sound.
    struct Case {
        int count;
        int blown;
    };
    const Case cases[] = {{1, 2}, {2, 2}, {3, 3}, {-1, 6}};
    for (const Case& c : cases) {
        dealLayout(layoutWith({4, 12}, {{9, 9, 9, 3, 8, 8}}));
        startGame();
        orv::RecordingAudioBackend* audio = orv::AudioEngine::getInstance()->getRecordingBackend();
        ASSERT_NE(audio, nullptr);
        audio->clearCalls();
        bundle(0)->setExplodeCardsNum(c.count);
        bundle(0)->runBundleExplodeAllCardStart(0);
        step(3.0f);
        EXPECT_EQ(bundle(0)->getCurCardCount(), 6 - c.blown) << c.count;
        EXPECT_EQ(audio->countOf("playEffect", "GameMusic/game_music_explosion1.mp3"),
                  static_cast<std::size_t>(c.blown))
            << c.count;
        GameManager::cleanGameManager();
        orv::Director::destroyInstance();
    }
}

TEST_F(CollectFlowTest, ExplosionCanEndTheGameInVictory) {
    TableLayout layout;
    layout.stock = {4, 12};
    for (auto& b : layout.bundles)
        b = {kFiller};
    dealLayout(layout);
    startGame();
    for (int i = 0; i < 6; ++i)
        bundle(i)->runBundleExplodeTopCardStart(0.1f * static_cast<float>(i));
    step(0.8f);
    EXPECT_FALSE(game()->getGameEnd());
    bundle(6)->runBundleExplodeTopCardStart(0);
    step(0.1f);
    EXPECT_EQ(record()->getGameEndType(), kGameEndVictory);
}

TEST_F(CollectFlowTest, MagnetRaisesKeysWithoutLandingOnAnother) {
    TableLayout layout =
        layoutWith({4, 12}, {{9, 9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9, 9, 9}});
    layout.keys[0] = {6};     // position 5
    layout.keys[1] = {2};     // position 1
    layout.keys[2] = {1, 3};  // positions 0 and 2
    dealLayout(layout);
    startGame();
    auto keyPositions = [this](int b) {
        std::vector<int> positions;
        for (orv::Ref* card : *bundle(b)->getCardForHaveKeyFunciont())
            positions.push_back(static_cast<BundleCard*>(card)->getBundleCardIndex());
        return positions;
    };
    game()->commonInterfaceHandleUserTouch(false);
    EXPECT_EQ(bundle(0)->beginMagnetFunction(2), 1);
    EXPECT_EQ(keyPositions(0), (std::vector<int>{3}));
    bundle(1)->beginMagnetFunction(2);
    EXPECT_EQ(keyPositions(1), (std::vector<int>{0}));
    bundle(2)->beginMagnetFunction(2);
    // The top key stays; the one at 2 would land on it and stays too.
    EXPECT_EQ(keyPositions(2), (std::vector<int>{0, 2}));
    EXPECT_EQ(bundle(3)->beginMagnetFunction(2), 0);
    // The effect's end gives the player the table back.
    step(1.0f);
    EXPECT_TRUE(inputEnabled());
}

// --- victory -------------------------------------------------------------------------------

TEST_F(CollectFlowTest, LastCardLeavingTheTableWinsWhileOthersStillFly) {
    TableLayout layout;
    layout.stock = {4, 12};
    for (int i = 0; i < 7; ++i)
        layout.bundles[static_cast<std::size_t>(i)] = {5 + i};
    dealLayout(layout);
    UserManager::sharedUserManager()->userModelSetUserWinStreak(2);
    startGame();
    for (int i = 0; i < 7; ++i) {
        tapBundle(i);
        stepFrames(1);
    }
    EXPECT_GE(cardsInFlight(), 2);
    EXPECT_TRUE(game()->getGameEnd());
    EXPECT_TRUE(record()->getGameEnd());
    EXPECT_EQ(record()->getGameEndType(), kGameEndVictory);

    // The treasures wait for the end panel's button.
    ASSERT_TRUE(runUntil(
        [this] {
            tapCollectAllWhenShown();
            return game()->getGameEndResultStored();
        },
        40.0f));
    EXPECT_EQ(cardsInFlight(), 0);
    EXPECT_EQ(UserManager::sharedUserManager()->userModelGetUserWinStreak(), 3);
    EXPECT_FALSE(record()->getIsCostEnergy());
    EXPECT_GT(record()->getGameTimeEnd(), 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(record()->getBundleModelForBundleIndex(i)->getBundleClearAllCards()) << i;
}
