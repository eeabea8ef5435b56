#include "features/FeatureGameFixture.h"

namespace {

class AutomatorTest : public FeatureGameFixture {
protected:
    void play(const TableLayout& layout) {
        dealLayout(layout);
        startGame();
        ASSERT_NE(automator(), nullptr);
    }

    orv::MenuItem* skillButton(int skill) const { return skills()->getSkillItem(skill); }

    void tapSkill(int skill) {
        orv::MenuItem* item = skillButton(skill);
        ASSERT_NE(item, nullptr);
        tapAt(item->convertToWorldSpace(
            orv::Point(item->getContentSize().width / 2, item->getContentSize().height / 2)));
    }
};

TEST_F(AutomatorTest, WithNothingToCollectItFlopsReplansAndEndsWhenTheStockIsEmpty) {
    TableLayout layout;
    layout.stock = {5, 9};  // slot 0 opens on 5; one card left
    layout.bundles = {{{9, 1}, {9, 1}, {9, 1}, {9, 1}, {9, 1}, {9, 1}, {9, 1}}};
    play(layout);
    game()->propsGameObjectLanchAI(5);
    EXPECT_TRUE(game()->automatorObjectIsActive());
    EXPECT_FALSE(inputEnabled()) << "the player waits while the genie plays";
    EXPECT_TRUE(automator()->pendingMoves().empty());
    // First tick: the flop, which uses a move.
    step(0.32f);
    EXPECT_EQ(stockLeft(), 0);
    EXPECT_EQ(slotKind(0), 9);
    EXPECT_EQ(automator()->getRemainAutomatorStep(), 4);
    EXPECT_TRUE(game()->automatorObjectIsActive());
    // 0.3 s later a new plan from the new cards (still nothing), then the
    // next tick finds the stock empty: auto-play ends having used a move.
    step(0.3f);
    EXPECT_TRUE(game()->automatorObjectIsActive());
    step(0.3f);
    EXPECT_FALSE(game()->automatorObjectIsActive());
    EXPECT_EQ(automator()->getRemainAutomatorStep(), 0);
    EXPECT_EQ(stockLeft(), 0);
}

TEST_F(AutomatorTest, APlanOverThreeBundlesPlaysThreeCollectsApart) {
    TableLayout layout;
    layout.stock = {5, 12, 12, 12};
    // Bundles 0..2 hold one card each; the rest hold nothing that fits.
    layout.bundles = {{{6}, {7}, {8}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    play(layout);
    game()->propsGameObjectLanchAI(5);
    const std::vector<AutomatorMove> plan = automator()->pendingMoves();
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0], (AutomatorMove{0, 0}));
    EXPECT_EQ(plan[1], (AutomatorMove{0, 1}));
    EXPECT_EQ(plan[2], (AutomatorMove{0, 2}));
    // A touch does not reach the table meanwhile.
    tapBundle(0);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 1);
    const int scoreBefore = score()->getCurScore();
    step(0.32f);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 0);
    EXPECT_EQ(bundle(1)->getCurCardCount(), 1);
    step(0.3f);
    EXPECT_EQ(bundle(1)->getCurCardCount(), 0);
    EXPECT_EQ(bundle(2)->getCurCardCount(), 1);
    step(0.3f);
    EXPECT_EQ(bundle(2)->getCurCardCount(), 0);
    EXPECT_EQ(slotKind(0), 8);
    EXPECT_GT(score()->getCurScore(), scoreBefore) << "the genie's collects score";
    EXPECT_EQ(score()->getCurCombo(), 3);
    // The plan spent, the next tick flops.
    step(0.3f);
    EXPECT_EQ(stockLeft(), 2);
    EXPECT_EQ(automator()->getRemainAutomatorStep(), 1);
}

TEST_F(AutomatorTest, PlansAreMadeOffTheFrameAndReadByTheNextTick) {
    TableLayout layout;
    layout.stock = {5, 12, 12, 12};
    layout.bundles = {{{6}, {7}, {8}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    play(layout);
    game()->propsGameObjectLanchAI(5);
    // Opening auto-play only starts the plan; the frame goes on without it.
    EXPECT_TRUE(automator()->isPlanning());
    step(0.25f);
    EXPECT_EQ(bundle(0)->getCurCardCount(), 1) << "nothing moves before the first tick";
    step(0.07f);
    EXPECT_FALSE(automator()->isPlanning()) << "the first tick read the plan";
    EXPECT_EQ(bundle(0)->getCurCardCount(), 0);
    EXPECT_EQ(automator()->getLongestPlanLength(), 3);
}

TEST_F(AutomatorTest, ItWaitsForACardStillTurningOverAsAPlayerMust) {
    TableLayout layout;
    layout.stock = {5, 12, 12, 12};
    // The plan takes both cards of bundle 0; the 7 turns over from 0.1 s
    // to 0.35 s after the 6 goes, longer than the 0.3 s between ticks.
    layout.bundles = {{{6, 7}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    play(layout);
    game()->propsGameObjectLanchAI(5);
    ASSERT_EQ(automator()->pendingMoves().size(), 2u);
    step(0.32f);
    ASSERT_EQ(bundle(0)->getCurCardCount(), 1);
    BundleCard* turning = bundle(0)->getTopCard();
    step(0.3f);
    ASSERT_EQ(bundle(0)->getCurCardCount(), 1) << "a card still turning over is not taken";
    EXPECT_FALSE(turning->canCollectBundleCard()) << "the second tick came during the flip";
    EXPECT_EQ(automator()->getRemainAutomatorStep(), 4) << "waiting uses no move";
    ASSERT_TRUE(runUntil([this] { return bundle(0)->getCurCardCount() == 0; }, 0.2f));
    EXPECT_EQ(slotKind(0), 7);
    EXPECT_EQ(automator()->getRemainAutomatorStep(), 3);
    // The ticks go on 0.3 s after the late one: the spent plan flops then.
    const int stock = stockLeft();
    step(0.25f);
    EXPECT_EQ(stockLeft(), stock);
    step(0.1f);
    EXPECT_EQ(stockLeft(), stock - 1);
}

TEST_F(AutomatorTest, ATableChangedUnderThePlanIsPlannedAgain) {
    TableLayout layout;
    layout.stock = {5, 12, 12, 12};
    // A key card on top: collecting it sends the 7 under it into the new
    // slot, so the plan's next card from that bundle is not the one it meant.
    layout.bundles = {{{6, 7, 8}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    layout.keys[0] = {1};
    play(layout);
    game()->propsGameObjectLanchAI(5);
    ASSERT_EQ(automator()->pendingMoves().size(), 3u);
    step(0.32f);
    EXPECT_EQ(unlockedSlots(), 2);
    ASSERT_TRUE(runUntil([this] { return bundle(0)->getCurCardCount() == 1; }, 1.0f));
    EXPECT_EQ(slotKind(1), 7);
    // The next tick plans anew and puts the 8 on the 7, not on the 6.
    ASSERT_TRUE(runUntil([this] { return bundle(0)->getCurCardCount() == 0; }, 1.0f));
    EXPECT_EQ(slotKind(0), 6);
    EXPECT_EQ(slotKind(1), 8);
}

TEST_F(AutomatorTest, TheGameEndClosesAutoPlay) {
    TableLayout layout;
    layout.stock = {5, 12, 12, 12};
    layout.bundles = {{{6}, {7}, {8}, {9}, {10}, {11}, {12}}};
    play(layout);
    game()->propsGameObjectLanchAI(20);
    ASSERT_EQ(automator()->pendingMoves().size(), 7u);
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 3.0f));
    EXPECT_EQ(record()->getGameEndType(), kGameEndVictory);
    EXPECT_FALSE(game()->automatorObjectIsActive());
    EXPECT_EQ(automator()->getRemainAutomatorStep(), 0);
}

TEST_F(AutomatorTest, SkillButtonsWorkOncePerGame) {
    givePlayer({{2, 1, 3}, {3, 2, 2}});
    TableLayout layout;
    layout.stock = {5, 12, 12, 12};
    layout.bundles = {{{6}, {7}, {8}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    play(layout);
    ASSERT_NE(skillButton(2), nullptr);
    ASSERT_NE(skillButton(3), nullptr);
    step(1.5f);  // the bar has come in
    EXPECT_EQ(skills()->getPosition(), orv::Point(0, 0));
    // The magnet on a table without keys uses the skill up and changes nothing.
    tapSkill(3);
    EXPECT_FALSE(skillButton(3)->isVisible());
    EXPECT_TRUE(inputEnabled());
    // Auto-play for the skill's 3 moves.
    tapSkill(2);
    EXPECT_FALSE(skillButton(2)->isVisible());
    EXPECT_TRUE(game()->automatorObjectIsActive());
    EXPECT_EQ(automator()->getOriginAutomatorStep(), 3);
    step(1.0f);
    EXPECT_FALSE(game()->automatorObjectIsActive());
    EXPECT_EQ(cardsLeft(), 8);
    tapSkill(2);
    EXPECT_FALSE(game()->automatorObjectIsActive()) << "a used skill is gone";
}

TEST_F(AutomatorTest, ANewPlayerHasNoSkillButtons) {
    givePlayer({{2, 1, 3}, {3, 1, 2}}, 0, -4);
    ASSERT_TRUE(UserManager::sharedUserManager()->userModelGetUserIsNew());
    TableLayout layout;
    layout.stock = {5, 12};
    layout.bundles = {{{6}, {7}, {8}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    dealLayout(layout);
    buildTable();
    ASSERT_NE(skills(), nullptr);
    EXPECT_EQ(skillButton(2), nullptr);
    EXPECT_EQ(skillButton(3), nullptr);
}

}  // namespace
