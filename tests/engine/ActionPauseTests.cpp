/*
 * Checks that actions and scheduled callbacks stop and go on together, both when a node is paused
 * and when it is off the stage. busyNode gives a node one of each, so position and tick count must
 * always tell the same story. Frames run at 60 a second, so 30 of them bring 30 points and 5
 * ticks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/StageTest.h"
#include "orv/actions/Actions.h"
#include "orv/base/Ref.h"
#include "orv/director/Director.h"
#include "orv/scene/Node.h"
#include "orv/scene/Scene.h"

using namespace orv;

namespace {

// How the game pauses: every node of a tree, depth first.
void forEachInTree(Node* node, const std::function<void(Node*)>& visit) {
    // The parent comes before its children. The loop walks the live child list, so a visitor must
    // not add or remove nodes.
    visit(node);
    for (Node* child : node->getChildren())
        forEachInTree(child, visit);
}
void pauseTree(Node* root) {
    forEachInTree(root, [](Node* n) { n->pauseSchedulerAndActions(); });
}
void resumeTree(Node* root) {
    forEachInTree(root, [](Node* n) { n->resumeSchedulerAndActions(); });
}

class ActionPause : public StageTest {
public:
    void SetUp() override {
        StageTest::SetUp();
        stage();
    }
    static void step(int frames) { Director::getInstance()->runFrames(frames); }

    // A node that moves 60 points in 1 s and counts a tick every 0.1 s.
    Node* busyNode(int& ticks) {
        Node* node = Node::create();
        node->runAction(MoveBy::create(1, Point(60, 0)));
        // The callback keeps a reference to the caller's counter, which must therefore outlive the
        // schedule.
        node->schedule([&ticks](float) { ++ticks; }, "tick", 0.1f);
        return node;
    }
};

TEST_F(ActionPause, APausedTreeStandsStillAndResumesWhereItWas) {
    int ticks[3] = {0, 0, 0};
    Node* root = busyNode(ticks[0]);
    Node* child = busyNode(ticks[1]);
    Node* grandchild = busyNode(ticks[2]);
    scene_->addChild(root);
    root->addChild(child);
    child->addChild(grandchild);
    const Node* nodes[] = {root, child, grandchild};

    step(30);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(nodes[i]->getPositionX(), 30, 1e-3f);
        EXPECT_EQ(ticks[i], 5);
    }

    pauseTree(root);
    // Work started while paused waits too.
    grandchild->runAction(RotateBy::create(0.5f, 90));
    step(120);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(nodes[i]->getPositionX(), 30, 1e-3f);
        EXPECT_EQ(ticks[i], 5);
    }
    EXPECT_EQ(grandchild->getRotation(), 0);

    // Half a second is left of each move and the whole 0.5 s of the turn, so 30 more frames finish
    // them all.
    resumeTree(root);
    step(30);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[i]->getPositionX(), 60);
        EXPECT_EQ(ticks[i], 10);
        EXPECT_EQ(nodes[i]->numberOfRunningActions(), 0u);
    }
    EXPECT_EQ(grandchild->getRotation(), 90);
}

TEST_F(ActionPause, ActionsOfANodeOffStageDoNotRun) {
    int ticks = 0;
    Node* node = busyNode(ticks);
    // No parent holds the node before it is added or after it is removed; this reference keeps it
    // alive, and the release at the end balances it.
    node->retain();
    step(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(ticks, 0);

    scene_->addChild(node);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(ticks, 5);

    // Taken off without cleanup, it waits and goes on when it is back.
    node->removeFromParent(false);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(ticks, 5);
    scene_->addChild(node);
    step(30);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(ticks, 10);
    node->release();
}

TEST_F(ActionPause, APausedNodeStaysPausedWhenItLeavesAndComesBack) {
    int ticks = 0;
    Node* node = busyNode(ticks);
    scene_->addChild(node);
    node->retain();
    // Being off stage and being paused are separate states: coming back to the scene ends only the
    // first, so the node waits for its own resume.
    node->pauseSchedulerAndActions();
    node->removeFromParent(false);
    scene_->addChild(node);
    step(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(ticks, 0);
    node->resumeSchedulerAndActions();
    // Nothing had run before the resume, so the full second is still to come.
    step(60);
    EXPECT_EQ(node->getPositionX(), 60);
    node->release();
}

}  // namespace
