#include "features/FeatureGameFixture.h"

#include "GameScene/GameObject/LineNode.h"

namespace {

class LineTest : public FeatureGameFixture {
protected:
    // Bundle 0 holds a run of eleven cards that follow one another onto the
    // open 5; the other bundles are dealt empty, so a depth is clear as soon
    // as bundle 0 is dug past it.
    void play() {
        TableLayout layout;
        layout.stock = {5, 12, 12};
        layout.bundles[0] = {6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3};
        dealLayout(layout);
        startGame();
        ASSERT_NE(line(), nullptr);
        timer()->pauseTime();
    }

    bool lineActiveAt(int depth) {
        return runUntil(
            [this, depth] {
                return line()->getActiveLineBonus() && line()->getCardIndex() == depth;
            },
            6.0f);
    }
};

TEST_F(LineTest, EachClearedDepthGivesTwentySecondsAndTheNextLineThreeDeeper) {
    play();
    ASSERT_TRUE(lineActiveAt(0));
    ASSERT_NE(line()->getLineNode(), nullptr);
    EXPECT_FLOAT_EQ(line()->getLineNode()->getPositionX(), 240);
    const int time = timer()->getCurTime();
    int collected = 0;
    const int depths[] = {0, 3, 6, 9};
    for (int depth : depths) {
        SCOPED_TRACE(depth);
        ASSERT_TRUE(lineActiveAt(depth));
        // One card short of the depth: the line stays.
        while (collected < depth) {
            collectInOrder({0});
            ++collected;
        }
        step(0.7f);
        EXPECT_TRUE(line()->getActiveLineBonus());
        EXPECT_EQ(timer()->getCurTime(), time + 20 * (depth / 3));
        collectInOrder({0});
        ++collected;
        step(0.4f);
        EXPECT_FALSE(line()->getActiveLineBonus());
        EXPECT_EQ(timer()->getCurTime(), time + 20 * (depth / 3 + 1));
    }
    // After the line at depth 9 no line is drawn again.
    step(3.0f);
    EXPECT_EQ(line()->getLineNode(), nullptr);
    EXPECT_EQ(line()->getLineCount(), 5);
    EXPECT_EQ(timer()->getCurTime(), time + 80);
}

TEST_F(LineTest, ADepthAlreadyClearIsSkippedAndTheGameEndDismissesTheLine) {
    play();
    ASSERT_TRUE(lineActiveAt(0));
    collectInOrder({0});
    step(0.4f);
    ASSERT_FALSE(line()->getActiveLineBonus());
    // A second line object started now: depth 0 is clear, it draws at 3.
    LineObject* other = LineObject::lineObject();
    layer()->addChild(other, 1);
    other->runAppearActionStart(0);
    stepFrames(2);
    EXPECT_EQ(other->getCardIndex(), 3);
    EXPECT_EQ(other->getLineCount(), 2);
    other->removeFromParent();

    game()->gameStateEnd(kGameEndNoMove);
    step(0.2f);
    EXPECT_TRUE(line()->getGameEndDisappearAction());
    EXPECT_FALSE(line()->isVisible());
    const int time = timer()->getCurTime();
    step(3.0f);
    EXPECT_FALSE(line()->getActiveLineBonus());
    EXPECT_EQ(timer()->getCurTime(), time);
}

}  // namespace
