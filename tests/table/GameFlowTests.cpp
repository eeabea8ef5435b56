// The game's states around the table: the start, wrong touches, pause, the
// end sequence with its record, restart, and tearing a game down.

#include "GameTableFixture.h"
#include "orv/scene/LabelTTF.h"

namespace {

// The tests in this file play 4, 5 and 6 onto the slots. A 12 goes on none of these, so the
// bundles a test does not name take no part in its moves.
constexpr int kFiller = 12;

// Hides the fixed filler behind a two-argument overload. The leading :: is needed: inside this
// namespace the plain name finds only this function, and the three-argument call would not
// compile.
TableLayout layoutWith(std::vector<int> stock, const std::vector<std::vector<int>>& bundles) {
    return ::layoutWith(std::move(stock), bundles, kFiller);
}

// Gives the card's first direct child that is a text label, or null when no penalty shows. The
// pointer is borrowed from the card, so look it up again once the label may have been removed.
orv::LabelTTF* penaltyLabel(orv::Node* card) {
    for (orv::Node* child : card->getChildren()) {
        if (auto* label = dynamic_cast<orv::LabelTTF*>(child))
            return label;
    }
    return nullptr;
}

}  // namespace

class GameFlowTest : public GameTableFixture {
protected:
    // Where the notices show.
    orv::Node* hud() const { return game()->gameHudObjectGetNode(); }
};

TEST_F(GameFlowTest, GameOpensForPlayAfterTheStartCaption) {
    dealLayout(layoutWith({4, 9}, {{5}}));
    buildTable();
    EXPECT_TRUE(record()->getGameStart());
    // The fixture fixes the wall clock at this value, and stepping the director does not advance
    // it.
    EXPECT_EQ(record()->getGameTimeStart(), 1700000000);
    // Locked until the start caption: a tap on a matching card does nothing.
    // The clock's entrance (3.5 s) comes before the caption.
    ASSERT_TRUE(runUntil([this] { return unlockedSlots() == 1; }, 6.0f));
    // The first stock card has already opened slot 0 at this point, so an open slot does not mean
    // that the player may touch the table.
    EXPECT_FALSE(inputEnabled());
    EXPECT_NE(hud()->getChildByTag(1111), nullptr);
    tapBundle(0);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 1);
    ASSERT_TRUE(runUntil([this] { return inputEnabled(); }, 1.0f));
    ASSERT_TRUE(runUntil([this] { return hud()->getChildByTag(1111) == nullptr; }, 3.0f));
    ASSERT_TRUE(runUntil([this] { return tableIdle(); }, 3.0f));
    // The same tap as before now collects the 5 onto the 4, which shows that the earlier one was
    // refused by the lock and not by the kinds.
    tapBundle(0);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 0);
}

TEST_F(GameFlowTest, WrongTouchOnTheFirstMapCostsNoTime) {
    // Slot 0 opens with the 4 while the 9 is still in the stock, so the 8 on top of bundle 0 has
    // nothing to go on. The second argument is the map tag.
    dealLayout(layoutWith({4, 9}, {{8, 2}}), 1);
    startGame();
    BundleCard* card = bundle(0)->getTopCard();
    tapBundle(0);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 2);
    orv::Sprite* blur = card->getpBlurSprite();
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->getParent(), card->getCardSprite());
    EXPECT_EQ(penaltyLabel(card), nullptr);
    EXPECT_FALSE(record()->getIsCostEnergy());
    // A second wrong touch while the first still shows changes nothing.
    stepFrames(10);
    tapBundle(0);
    // Comparing the pointer shows that the first blur is still running; a restarted effect would
    // have put another sprite here.
    EXPECT_EQ(card->getpBlurSprite(), blur);
    step(1.0f);
    EXPECT_EQ(card->getpBlurSprite(), nullptr);
    // The sprite's x is relative to its card, so 0 means the wrong-touch movement has brought it
    // back to rest.
    EXPECT_NEAR(card->getCardSprite()->getPositionX(), 0, 0.1);
}

TEST_F(GameFlowTest, WrongTouchFromTheSecondMapShowsTheSecondLost) {
    // Same table as the first-map test; only the map tag differs, so the label must come from the
    // map.
    dealLayout(layoutWith({4, 9}, {{8, 2}}), 2);
    startGame();
    BundleCard* card = bundle(0)->getTopCard();
    tapBundle(0);
    ASSERT_NE(card->getpBlurSprite(), nullptr);
    orv::LabelTTF* label = penaltyLabel(card);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "-1秒");
    EXPECT_EQ(label->getColor(), orv::Color3B(255, 0, 0));
    // Samples the label while it is enlarged and still fully opaque. The next check falls 1.55 s
    // after the tap and searches the card again, because the old pointer may no longer be valid.
    step(0.35f);
    EXPECT_NEAR(label->getScale(), 1.3f, 1e-3);
    EXPECT_EQ(label->getOpacity(), 255);
    step(1.2f);
    EXPECT_EQ(penaltyLabel(card), nullptr);
}

TEST_F(GameFlowTest, PauseHoldsTheTableAndDeclinesTouches) {
    dealLayout(layoutWith({4, 9}, {{5, 6}, {3}}));
    startGame();
    tapBundle(0);
    game()->gameStatePause();
    EXPECT_FALSE(inputEnabled());
    // Without the pause this is ample time: after the resume, half a second is enough to land the
    // same card. The 5 must still be in flight and the 6 beneath it still turning.
    step(2.0f);
    EXPECT_EQ(cardsInFlight(), 1);
    EXPECT_TRUE(bundle(0)->getTopCard()->getFlopAnimation());
    tapBundle(1);
    EXPECT_EQ(bundle(1)->getCurCardCount(), 1);
    game()->gameStateResume();
    step(0.5f);
    EXPECT_EQ(cardsInFlight(), 0);
    tapBundle(0);
    // No step follows the tap, so the slot must take the new kind on the touch itself, not when
    // the card lands.
    EXPECT_EQ(slotKind(0), 6);
}

TEST_F(GameFlowTest, GameEndRunsOnceAndLocksTheTable) {
    dealLayout(layoutWith({4, 9}, {{5}}));
    startGame();
    game()->gameStateEnd(kGameEndTimeOver);
    // A second end with another type must change nothing; the record keeps the first reason.
    game()->gameStateEnd(kGameEndVictory);
    EXPECT_EQ(record()->getGameEndType(), kGameEndTimeOver);
    EXPECT_TRUE(record()->getGameEnd());
    EXPECT_FALSE(inputEnabled());
    tapBundle(0);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 1);
}

TEST_F(GameFlowTest, DefeatBreaksTheStreakAndCallsTheEndPanelAfterItsSequence) {
    // One 4 in the stock and seven bundles of 12s leave no move and no card to deal, so the game
    // ends by itself. That is why the test waits for the end after buildTable instead of calling
    // startGame, which waits for open input.
    dealLayout(layoutWith({4}, {}));
    UserManager::sharedUserManager()->userModelSetUserWinStreak(3);
    buildTable();
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 10.0f));
    EXPECT_EQ(record()->getGameEndType(), kGameEndNoMove);
    // The streak breaks on screen first.
    EXPECT_NE(hud()->getChildByTag(1112), nullptr);
    EXPECT_NE(hud()->getChildByTag(1113), nullptr);
    // The stored streak is still 3 while the break shows; it drops to 0 only by the time both
    // notices are gone.
    EXPECT_EQ(UserManager::sharedUserManager()->userModelGetUserWinStreak(), 3);
    step(2.4f);
    EXPECT_EQ(hud()->getChildByTag(1112), nullptr);
    EXPECT_EQ(hud()->getChildByTag(1113), nullptr);
    EXPECT_EQ(UserManager::sharedUserManager()->userModelGetUserWinStreak(), 0);
    EXPECT_EQ(record()->getGameTimeEnd(), 1700000000);
    EXPECT_TRUE(flop()->getDisappearAnimation());
    EXPECT_TRUE(bundle(6)->getDisappearAnimation() || bundle(6)->getTopCard()->getMoveAnimation());
    // The loss sequence hands over to the end panel after 3.5 s.
    step(3.3f);
    // At 3.3 s the result must not be stored yet; the wait that follows allows one more second, so
    // the handover has to fall between 3.3 and 4.3 s.
    EXPECT_FALSE(game()->getGameEndResultStored());
    ASSERT_TRUE(runUntil([this] { return game()->getGameEndResultStored(); }, 1.0f));
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(record()->getBundleModelForBundleIndex(i)->getBundleClearAllCards());
}

TEST_F(GameFlowTest, DefeatWithoutAStreakShowsNoBreak) {
    dealLayout(layoutWith({4}, {}));
    buildTable();
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 10.0f));
    EXPECT_EQ(hud()->getChildByTag(1112), nullptr);
    EXPECT_GT(record()->getGameTimeEnd(), 0);
}

TEST_F(GameFlowTest, ClearedBundlesAreRecordedAtTheEnd) {
    // The 5 goes on the 4 and the 6 on the 5. That empties bundle 0 and leaves a 12 in bundle 1
    // that cannot go on the 6, and with the stock used up the game ends with no move.
    dealLayout(layoutWith({4}, {{5}, {6, 12}}));
    startGame();
    tapBundle(0);
    step(0.5f);
    tapBundle(1);
    // The emptied bundle's treasure waits for the end panel's button.
    ASSERT_TRUE(runUntil(
        [this] {
            // The condition acts as well as tests: runUntil calls it before each frame, so the
            // button is tapped on whichever frame it appears.
            tapCollectAllWhenShown();
            return game()->getGameEndResultStored();
        },
        20.0f));
    EXPECT_EQ(record()->getGameEndType(), kGameEndNoMove);
    EXPECT_TRUE(record()->getBundleModelForBundleIndex(0)->getBundleClearAllCards());
    EXPECT_FALSE(record()->getBundleModelForBundleIndex(1)->getBundleClearAllCards());
    // Touches come back once the result is in.
    EXPECT_TRUE(orv::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(GameFlowTest, RestartMarksTheRecordAndFreesTheGame) {
    dealLayout(layoutWith({4, 9}, {{5}}));
    startGame();
    game()->gameStateRestart();
    EXPECT_TRUE(record()->getGameRestart());
    EXPECT_TRUE(record()->getGameEnd());
    // The restart marks the record at once but must keep the controller alive while the curtain
    // still closes over its objects.
    EXPECT_NE(GameManager::sharedGameManagerIfAny(), nullptr) << "freed before the curtain closed";
    // The curtain closes over the game, then the game goes.
    step(1.0f);
    EXPECT_EQ(GameManager::sharedGameManagerIfAny(), nullptr);
    // What was left of the game stands still.
    step(1.0f);
}

TEST_F(GameFlowTest, TouchesAfterTheGameHasReturnedChangeNothingAndMakeNoController) {
    dealLayout(layoutWith({4, 9}, {{5}}));
    startGame();
    // The table is held past the curtain's close, which frees the game and
    // hands over to the game loading scene.
    orv::RefPtr<GameLayer> table(layer());
    // These references and the positions below must be taken before the return: afterwards the
    // fixture's bundle() and flop() give null, and tapBundle and tapStock would fail.
    orv::RefPtr<BundleObject> matching(bundle(0));
    orv::RefPtr<FlopObject> stock(flop());
    const orv::Point cardAt = matching->getTopCard()->getCardWorldPos();
    const orv::Point stockAt = stock->getTopCard()->getCardWorldPos();
    game()->gameStateReturn();
    step(1.0f);
    ASSERT_EQ(GameManager::sharedGameManagerIfAny(), nullptr);
    // The flow has gone on to the map, whose levels answer taps of their
    // own; only the held table is under the taps here.
    orv::Director::getInstance()->replaceScene(orv::Scene::create());
    step(0.1f);
    // Empties the pool before counting, so that objects merely awaiting release do not raise the
    // baseline. The final count is taken the same way.
    orv::AutoreleasePool::getInstance()->clear();
    const long objects = orv::Ref::liveObjectCount();

    tapAt(cardAt);
    tapAt(stockAt);
    swipe(cardAt, 80.0f);
    step(1.0f);
    // The fixture uses this callback to have the game's objects built. With the controller gone,
    // it and the next one must neither build anything nor bring a controller back.
    table->loadingSpriteDisappearAnimationEnd();
    table->loadingSpriteAppearAnimationStart();
    step(1.0f);

    EXPECT_EQ(GameManager::sharedGameManagerIfAny(), nullptr);
    EXPECT_EQ(matching->getCurCardCount(), 1);
    EXPECT_EQ(stock->getCurFlopCardCount(), 1);
    EXPECT_EQ(stock->getCurUnlockSlotCount(), 1);
    EXPECT_EQ(record()->getGameGetScore(), 0);
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(orv::Ref::liveObjectCount(), objects);
}

TEST_F(GameFlowTest, FreeingTheGameSceneLeavesTheControllerNoPointerIntoIt) {
    dealLayout(layoutWith({4, 9}, {{5}}));
    startGame();
    orv::Director::getInstance()->replaceScene(orv::Scene::create());
    stepFrames(2);
    GameManager* manager = game();
    ASSERT_NE(manager, nullptr);
    // Each pointer is paired with a name so that a failure tells which one was left behind. The
    // list is kept by hand: a new object pointer on the controller is checked only once it has a
    // row here.
    const std::pair<const char*, const void*> held[] = {
        {"game layer", manager->getGameLayer()},
        {"bundles", manager->getBundleObjects()},
        {"flop", manager->getFlopObject()},
        {"props panel", manager->getPropsObjectV2()},
        {"timer", manager->getTimeObject()},
        {"score", manager->getScoreObject()},
        {"line", manager->getLineObject()},
        {"hints", manager->getTipObject()},
        {"end panel", manager->getEndObject()},
        {"prop bar", manager->getPropsGameObject()},
        {"auto-play", manager->getAutomatorObject()},
        {"HUD", manager->getGameHudObject()},
        {"scenery", manager->getEnvironmentObjectV2()},
        {"extra props", manager->getAdditionalPropsObject()},
        {"skills", manager->getImmortalSkillObject()},
        {"genie", manager->getImmortalObject()},
        {"tutorial", manager->getTutorialObject()},
        {"music", manager->getMusicObject()},
        {"monster", manager->getDisasterObject()},
    };
    for (const auto& object : held)
        EXPECT_EQ(object.second, nullptr) << object.first;
}

TEST_F(GameFlowTest, LeavingThroughThePropsPanelRecordsEndTypeFour) {
    dealLayout(layoutWith({4, 9}, {{5}}));
    startGame();
    // Calls the panel's back handler directly with no sender; the end type must be on the record
    // at once, without a step.
    game()->propsObjectV2ClickBackCallBack(nullptr);
    EXPECT_EQ(record()->getGameEndType(), kGameEndLeave);
    EXPECT_TRUE(record()->getGameEnd());
}

TEST_F(GameFlowTest, TearingTheGameDownLeavesNoObjectBehind) {
    auto settle = [] {
        // The pool goes first, since objects waiting in it may still hold sprite frames, which
        // would then not count as unused.
        orv::AutoreleasePool::getInstance()->clear();
        orv::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        return orv::Ref::liveObjectCount();
    };
    // Live objects the game added, once it has been played and torn down.
    auto leftAfterAGame = [this, &settle](int level) {
        dealLevel(level);
        // Counted after the deal, so the new game record is on both sides of the subtraction and
        // only what the played game added remains.
        const long before = settle();
        startGame();
        tapStock();
        step(0.6f);
        for (int i = 0; i < 7; ++i) {
            // Collects from the first bundle that allows it and then stops, so that the teardown a
            // few frames later meets a card in flight.
            if (bundle(i)->canCollectTopCard()) {
                tapBundle(i);
                break;
            }
        }
        // Leave cards in flight and turning.
        stepFrames(5);
        game()->cleanGameObject();
        GameManager::cleanGameManager();
        orv::Director::destroyInstance();
        // Creates a new director straight away, so the next game has one and the count after it is
        // taken under the same conditions.
        orv::Director::getInstance();
        return settle() - before;
    };
    // The first game also fills what outlives games (the joker animation).
    leftAfterAGame(1);
    EXPECT_EQ(leftAfterAGame(2), 0);
    // Level -3 is one of the tutorial layouts, so this run covers a tutorial game as well as an
    // ordinary level.
    EXPECT_EQ(leftAfterAGame(-3), 0);
}
