// The shakes, the turning bezier move, frame animations by name and the
// recursive pause of a node tree.

#include "GameTableFixture.h"
#include "HelperClass/AnimationStrong.h"
#include "HelperClass/BezierToAndRotationAction.h"
#include "HelperClass/NodeStrong.h"
#include "HelperClass/ShakeAction.h"
#include "HelperClass/ShakeAnimation.h"
#include "orv/actions/Actions.h"

class CustomActionTest : public GameTableFixture {
protected:
    // A node on a running scene, so that its actions step.
    orv::Node* stageNode(const orv::Point& position) {
        if (!orv::Director::getInstance()->getRunningScene()) {
            orv::Director::getInstance()->runWithScene(orv::Scene::create());
            // A pass of zero time makes the new scene the running one before a node is added to
            // it, without advancing any action.
            orv::Director::getInstance()->mainLoop(0);
        }
        orv::Node* node = orv::Node::create();
        node->setPosition(position);
        orv::Director::getInstance()->getRunningScene()->addChild(node);
        return node;
    }
};

TEST_F(CustomActionTest, ShakeSwingsSidewaysAndEndsNearItsStart) {
    orv::Node* node = stageNode(orv::Point(100, 50));
    node->runAction(ShakeAction::create(1.0f, 8, 7));
    float widest = 0;
    // Sixty frames of 1/60 s cover the action's full second, so it must be finished and removed
    // after the loop.
    for (int frame = 0; frame < 60; ++frame) {
        stepFrames(1);
        widest = std::max(widest, std::fabs(node->getPositionX() - 100));
        EXPECT_FLOAT_EQ(node->getPositionY(), 50);
    }
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 100, 0.1);
    // The swing has to come close to its strength of 8 without exceeding it, so a shake that
    // barely moves fails too.
    EXPECT_GT(widest, 7.5f);
    EXPECT_LE(widest, 8.0f);

    ShakeAction* copy = ShakeAction::create(2.0f, 3, 4)->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(copy->getStrength(), 3);
    EXPECT_FLOAT_EQ(copy->getFrequency(), 4);
}

TEST_F(CustomActionTest, RandomShakeGrowsAndAlwaysPutsTheTargetBack) {
    orv::Node* node = stageNode(orv::Point(40, 60));
    orv::Action* shake = node->runAction(ShakeAnimation::create(1.0f, 6, 2));
    stepFrames(3);
    const float early = std::fabs(node->getPositionX() - 40);
    // The allowed offset grows with elapsed time: after 3 of 60 frames it is 6 * 3 / 60 = 0.3,
    // plus a little room for rounding.
    EXPECT_LE(early, 6 * 3 / 60.0f + 1e-3f);
    stepFrames(30);
    EXPECT_LE(std::fabs(node->getPositionY() - 60), 2.0f);
    // Stopped at frame 33 of 60, in mid-shake, the action must still restore the starting
    // position. The second run below checks the same for an action that ends by itself.
    node->stopAction(shake);
    EXPECT_EQ(node->getPosition(), orv::Point(40, 60));

    node->runAction(ShakeAnimation::create(0.5f, 10));
    step(0.6f);
    EXPECT_EQ(node->getPosition(), orv::Point(40, 60));
}

TEST_F(CustomActionTest, FrameAnimationsByNameInEitherDirection) {
    auto names = [](orv::Animation* animation) {
        std::vector<std::string> result;
        for (orv::SpriteFrame* frame : animation->getFrames())
            result.push_back(frame->getName());
        return result;
    };
    // The bounds may come in either order; the last argument alone decides the direction. Here 3
    // and 1 with false still count upwards.
    AnimationStrong* forward = AnimationStrong::animationWithFrameString("fx", 3, 1, 0.1f, false);
    EXPECT_EQ(names(forward), (std::vector<std::string>{"fx_1.png", "fx_2.png", "fx_3.png"}));
    EXPECT_FLOAT_EQ(forward->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(names(AnimationStrong::animationWithFrameString("fx", 1, 3, 0.1f, true)),
              (std::vector<std::string>{"fx_3.png", "fx_2.png", "fx_1.png"}));
    // Backwards over a range that does not start at 1 stays within its frames.
    EXPECT_EQ(names(AnimationStrong::animationWithFrameString("fx", 3, 5, 0.1f, true)),
              (std::vector<std::string>{"fx_5.png", "fx_4.png", "fx_3.png"}));
}

TEST_F(CustomActionTest, BezierMoveTurnsTheTargetAlongItsPath) {
    orv::Node* node = stageNode(orv::Point(0, 0));
    // The last point is where the move ends, and the two before it are control points. Evenly
    // spaced on one line, they keep the heading constant, so the angle can be checked at any
    // frame.
    orv::BezierConfig straight{orv::Point(100, 0), orv::Point(200, 0), orv::Point(300, 0)};
    node->runAction(BezierToAndRotationAction::create(1.0f, straight));
    stepFrames(10);
    // Heading right: a quarter turn in the game's degrees.
    EXPECT_NEAR(node->getRotation(), 90.05f, 0.05f);
    step(1.0f);
    EXPECT_EQ(node->getPosition(), orv::Point(300, 0));

    orv::Node* climber = stageNode(orv::Point(0, 0));
    orv::BezierConfig up{orv::Point(0, 50), orv::Point(0, 100), orv::Point(0, 150)};
    climber->runAction(BezierToAndRotationAction::create(0.5f, up));
    stepFrames(5);
    // Straight up is 0 degrees and right is 90, so the rotation is measured clockwise from the
    // upward direction.
    EXPECT_NEAR(climber->getRotation(), 0, 0.01f);
}

TEST_F(CustomActionTest, RecursivePauseHoldsTheWholeTree) {
    orv::Node* root = stageNode(orv::Point(0, 0));
    orv::Node* child = orv::Node::create();
    orv::Node* grandchild = orv::Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    // The move runs two levels below the root and the timer one level below, so pausing the root
    // alone would stop neither.
    grandchild->runAction(orv::MoveBy::create(1.0f, orv::Point(60, 0)));
    int ticks = 0;
    child->schedule([&ticks](float) { ++ticks; }, "tick", 0.1f);
    stepFrames(30);
    const float x = grandchild->getPositionX();
    const int seen = ticks;
    NodeStrong::pauseSchedulerAndActionsRecursive(root);
    // A full second would complete the move if it were not held, since about half of it had
    // already run.
    step(1.0f);
    EXPECT_FLOAT_EQ(grandchild->getPositionX(), x);
    EXPECT_EQ(ticks, seen);
    NodeStrong::resumeSchedulerAndActionsRecursive(root);
    // About 0.5 s of the move is left, so one more second finishes it at exactly 60. The paused
    // time neither shortens the path nor makes it overshoot.
    step(1.0f);
    EXPECT_FLOAT_EQ(grandchild->getPositionX(), 60);
    EXPECT_GT(ticks, seen);
}
