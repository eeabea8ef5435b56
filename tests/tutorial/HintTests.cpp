#include "features/FeatureGameFixture.h"

#include "GameScene/GameObject/TextTipNode.h"
#include "GameScene/GameObject/TipObject.h"
#include "GameScene/HudObject/GameNewAlterNode.h"
#include "orv/scene/LabelTTF.h"

namespace {

// A point on the table that holds no card: a touch there only counts as a
// touch.
const orv::Point kEmptyTable(240, 170);
// The information prompt's confirm button once it has flown in.
const orv::Point kPromptConfirm(240, 93);

class HintTest : public FeatureGameFixture {
protected:
    // Slot 0 opens with a 5; bundle 0's 9 cannot go, bundle 1's 4 can.
    void playTable(int taskTag = 0, std::vector<int> stock = {5, 11, 11, 11, 11, 11},
                   std::vector<std::vector<int>> bundles = {{9, 9}, {4, 1}}) {
        dealLayout(layoutWith(std::move(stock), bundles, 9));
        record()->setTaskTreasureTag(taskTag);
        startGame();
    }

    // Drops this game, so a row of a table can play the next.
    void leaveGame() {
        GameManager::cleanGameManager();
        orv::Director::destroyInstance();
    }

    TipObject* tips() const { return game() ? game()->getTipObject() : nullptr; }

    // The card playing its hint, or null.
    Card* hinted() const {
        for (int i = 0; i < 7; ++i) {
            BundleCard* top = bundle(i) ? bundle(i)->getTopCard() : nullptr;
            if (top && top->beTipState())
                return top;
        }
        Card* stockTop = flop() ? flop()->getTopCard() : nullptr;
        return stockTop && stockTop->beTipState() ? stockTop : nullptr;
    }

    // Seconds until a hint shows, or -1 within `limit`.
    float secondsUntilHint(float limit) {
        float t = 0;
        for (; t < limit; t += kFrame) {
            if (hinted())
                return t;
            stepFrames(1);
        }
        return hinted() ? t : -1;
    }

    GameNewAlterNode* prompt() const {
        if (!layer())
            return nullptr;
        for (orv::Node* child : layer()->getChildren()) {
            if (auto* found = dynamic_cast<GameNewAlterNode*>(child))
                return found;
        }
        return nullptr;
    }
};

TEST_F(HintTest, AHintComesFiveToTenSecondsAfterTheLastTouch) {
    playTable();
    // The hints wake a few seconds after the clock has started.
    step(5.0f);
    ASSERT_NE(tips(), nullptr);
    EXPECT_FALSE(tips()->getTipPause());
    tapAt(kEmptyTable);
    stepFrames(1);
    const float wait = secondsUntilHint(12.0f);
    EXPECT_GE(wait, 5.0f - kFrame);
    EXPECT_LE(wait, 10.0f + kFrame);
    // The first collectable bundle top is hinted, and the timing pauses.
    EXPECT_EQ(hinted(), bundle(1)->getTopCard());
    EXPECT_TRUE(tips()->getTipPause());
}

TEST_F(HintTest, TouchingEveryFourSecondsKeepsTheHintsAway) {
    playTable();
    for (int i = 0; i < 10; ++i) {
        tapAt(kEmptyTable);
        for (int f = 0; f < 240; ++f) {
            stepFrames(1);
            ASSERT_EQ(hinted(), nullptr) << "after touch " << i;
        }
    }
}

TEST_F(HintTest, ACollectEndsTheHintAndTheTimingStartsAgain) {
    playTable();
    ASSERT_GE(secondsUntilHint(15.0f), 0);
    collectInOrder({1});
    EXPECT_EQ(hinted(), nullptr);
    EXPECT_FALSE(tips()->getTipPause());
    // The new top (1) does not go on the 4 now open; nothing else does:
    // the stock is hinted next.
    ASSERT_GE(secondsUntilHint(11.0f), 0);
    EXPECT_EQ(hinted(), flop()->getTopCard());
}

TEST_F(HintTest, TheHintedCardIsACollectableTopElseTheStockElseNone) {
    struct Row {
        const char* name;
        std::vector<int> stock;
        std::vector<std::vector<int>> bundles;
        int bundle;  // the bundle hinted, -1 the stock, -2 none
    };
    const Row rows[] = {
        {"first collectable bundle in order", {5, 11}, {{9, 9}, {9, 9}, {6, 1}, {4, 1}}, 2},
        {"nothing on the table moves", {5, 11}, {{9, 9}}, -1},
        {"nothing moves and the stock is empty", {5}, {{9, 9}}, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dealLayout(layoutWith(row.stock, row.bundles, 9));
        buildTable();
        ASSERT_TRUE(runUntil([this] { return slotKind(0) == 5 && tableIdle(); }, 10.0f));
        Card* expected = row.bundle >= 0    ? bundle(row.bundle)->getTopCard()
                         : row.bundle == -1 ? flop()->getTopCard()
                                            : nullptr;
        EXPECT_EQ(game()->tipObjectGetTipCard(), expected);
        if (row.bundle == -2) {
            // The game ends for want of a move, and no hint showed on the way.
            ASSERT_TRUE(
                runUntil([this] { return hinted() != nullptr || game()->getGameEnd(); }, 30.0f));
            EXPECT_EQ(hinted(), nullptr);
        }
        leaveGame();
    }
}

TEST_F(HintTest, TheJokerReminderShowsOnceInTheFirstFourLevels) {
    struct Row {
        const char* name;
        int taskTag;
        bool jokerOnBundle;  // else the joker comes by a flop
        bool shown;
    };
    const Row rows[] = {
        {"level 2, joker on a bundle", 2, true, true},
        {"level 4, joker first seen on the flop", 4, false, true},
        {"level 5", 5, true, false},
        {"no level tag", 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.jokerOnBundle)
            playTable(row.taskTag, {5, 11, 11, 11}, {{14, 14, 9}, {9, 9}});
        else
            playTable(row.taskTag, {5, 14, 11, 11}, {{9, 9}});
        if (!row.jokerOnBundle) {
            ASSERT_EQ(prompt(), nullptr);
            tapStock();
        }
        runUntil([this] { return prompt() && prompt()->isShowing(); }, 3.0f);
        EXPECT_EQ(prompt() != nullptr, row.shown);
        if (row.shown) {
            EXPECT_EQ(prompt()->getText(), GameManager::kJokerReminderText);
            ASSERT_TRUE(runUntil([this] { return timer()->getTimePause(); }, 2.0f));
            const int time = timer()->getCurTime();
            step(3.0f);
            EXPECT_EQ(timer()->getCurTime(), time) << "the clock stands while the prompt is up";
            tapAt(kPromptConfirm);
            ASSERT_TRUE(runUntil([this] { return prompt() == nullptr; }, 3.0f));
            step(2.0f);
            EXPECT_LT(timer()->getCurTime(), time) << "the clock runs again";
        }
        if (row.jokerOnBundle) {
            // A second joker turns up: no second reminder.
            collectInOrder({0});
            ASSERT_TRUE(runUntil([this] { return topKind(0) == 14 && tableIdle(); }, 5.0f));
            step(1.0f);
            EXPECT_EQ(prompt(), nullptr);
        }
        leaveGame();
    }
}

TEST_F(HintTest, APauseHidesTheReminderUntilTheGameGoesOn) {
    playTable(2, {5, 11, 11, 11}, {{14, 9}, {9, 9}});
    // Paused while it flies in, the screen still takes touches.
    ASSERT_TRUE(runUntil([this] { return prompt() && prompt()->isShowing(); }, 5.0f));
    ASSERT_FALSE(prompt()->isWaitingForAnswer());
    game()->gameStatePause();
    step(1.0f);
    EXPECT_TRUE(orv::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    game()->gameStateResume();
    ASSERT_TRUE(runUntil([this] { return prompt()->isWaitingForAnswer(); }, 3.0f));
    game()->gameStatePause();
    EXPECT_FALSE(prompt()->isVisible());
    tapAt(kPromptConfirm);
    step(2.0f);
    ASSERT_NE(prompt(), nullptr) << "a hidden prompt takes no touch";
    game()->gameStateResume();
    EXPECT_TRUE(prompt()->isVisible());
    tapAt(kPromptConfirm);
    EXPECT_TRUE(runUntil([this] { return prompt() == nullptr; }, 3.0f));
}

TEST_F(HintTest, TheTickerRunsThreePassesInTheFirstTenLevelsOnly) {
    playTable(11);
    EXPECT_EQ(tips()->getTextTipNode(), nullptr);
    leaveGame();

    playTable(10);
    TextTipNode* ticker = tips()->getTextTipNode();
    ASSERT_NE(ticker, nullptr);
    ASSERT_TRUE(runUntil([ticker] { return ticker->getTextLabel()->isVisible(); }, 3.0f));
    EXPECT_EQ(ticker->getPosition(), orv::Point(240, 10));
    // Each pass: 2.5 s in, 3 s rest, 1 s out, 1.5 s wait.
    step(3 * 8.0f + 1.5f);
    EXPECT_LT(ticker->getPassesLeft(), 0);
    EXPECT_FALSE(ticker->getTextLabel()->isVisible());
    EXPECT_EQ(ticker->getPosition(), orv::Point(240, -20));
}

}  // namespace
