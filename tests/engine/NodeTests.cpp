/*
 * Covers the node tree: child order, parenting, coordinate conversion, opacity, schedules, and
 * what happens when nodes leave the stage or are destroyed. Two small node types help: one counts
 * its enters, exits and ticks, the other runs a function on exit. Tests that need a running scene
 * call stage() and then advance the Director's clock by hand; the others build loose nodes and
 * clear the autorelease pool to release them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/StageTest.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/scene/Layer.h"
#include "orv/scene/Node.h"
#include "orv/scene/Scene.h"
#include "orv/scheduler/Scheduler.h"

using namespace orv;

namespace {

// The zero time step matters to the schedule tests, which count ticks over exact spans and would
// be thrown off by time spent on entering.
class NodeTest : public StageTest {
protected:
    // Runs a fresh scene and enters it without a step of time.
    Scene* stage() { return StageTest::stage(nullptr, 0); }
};

// Counts its enter and exit calls.
class CountingNode : public Node {
public:
    static CountingNode* create() {
        auto* node = new CountingNode();
        node->init();
        node->autorelease();
        return node;
    }
    // An override of onEnter or onExit has to call the base version, which does the node's own
    // work for entering and leaving the stage.
    void onEnter() override {
        ++entered;
        Node::onEnter();
    }
    void onExit() override {
        ++exited;
        Node::onExit();
    }
    void tick(float) { ++ticks; }
    int entered = 0, exited = 0, ticks = 0;
};

// Runs a function when it leaves the stage.
class ExitHookNode : public Node {
public:
    static ExitHookNode* create(std::function<void()> onExitHook) {
        auto* node = new ExitHookNode();
        node->init();
        node->hook_ = std::move(onExitHook);
        node->autorelease();
        return node;
    }
    // The hook runs after the base exit, so the node has already left the stage when the hook
    // changes the tree.
    void onExit() override {
        Node::onExit();
        if (hook_)
            hook_();
    }

private:
    std::function<void()> hook_;
};

}  // namespace

TEST_F(NodeTest, ChildrenSortByZOrderThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1, 10);
    parent->addChild(b, -1, 11);
    parent->addChild(c, 1, 12);
    parent->addChild(d, 0, 13);
    std::vector<int> tags;
    for (Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    // Tags stand for arrival order: 11 has z -1, 13 has z 0, and 10 and 12 share z 1, where the
    // earlier arrival comes first.
    EXPECT_EQ(tags, (std::vector<int>{11, 13, 10, 12}));

    // Reordering to an equal z puts the child after its equals.
    parent->reorderChild(a, 1);
    tags.clear();
    for (Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{11, 13, 12, 10}));
    EXPECT_EQ(parent->getChildByTag(12), c);
    AutoreleasePool::getInstance()->clear();
}

TEST_F(NodeTest, RefusesAChildThatAlreadyHasAParent) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    std::string failure;
    // The handler catches the message so the test can go on and see that the refused child still
    // belongs to first and that second stayed empty.
    setAssertHandler([&](const std::string& message) { failure = message; });
    second->addChild(child);
    resetAssertHandler();
    EXPECT_EQ(failure, "adding a node that already has a parent");
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    AutoreleasePool::getInstance()->clear();
}

TEST_F(NodeTest, SpacesRoundTripThroughParentTransforms) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);

    // The anchor (10, 5) lands on the child's position (10, 10) whatever the rotation; the parent
    // doubles that and adds (100, 50), giving (120, 70).
    const Point world = child->convertToWorldSpace(Point(10, 5));  // the anchor
    EXPECT_NEAR(world.x, 120, 1e-3);
    EXPECT_NEAR(world.y, 70, 1e-3);
    // An arbitrary point goes into the child's space and back, so the two conversions must be
    // inverses under scale and rotation together.
    const Point back = child->convertToNodeSpace(Point(123, 77));
    const Point again = child->convertToWorldSpace(back);
    EXPECT_NEAR(again.x, 123, 1e-3);
    EXPECT_NEAR(again.y, 77, 1e-3);

    // Rotated 90 degrees clockwise, the 20 x 10 box stands 10 x 20.
    const Rect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
    AutoreleasePool::getInstance()->clear();
}

TEST_F(NodeTest, OpacityCascadesToChildrenAddedBeforeOrAfter) {
    Node* parent = Node::create();
    Node* early = Node::create();
    parent->addChild(early);
    parent->setOpacity(128);
    Node* late = Node::create();
    late->setOpacity(128);
    parent->addChild(late);
    EXPECT_EQ(early->getDisplayedOpacity(), 128);
    // The node's own opacity is scaled by its parent's: 128 * 128 / 255 is about 64. getOpacity
    // still returns the 128 that was set.
    EXPECT_EQ(late->getDisplayedOpacity(), 64);
    EXPECT_EQ(late->getOpacity(), 128);
    AutoreleasePool::getInstance()->clear();
}

TEST_F(NodeTest, SchedulesRunOnlyOnStageAndStayPausedWhenPaused) {
    Scene* scene = stage();
    CountingNode* node = CountingNode::create();
    node->retain();  // off stage for a while: nobody else keeps it
    node->schedule(orv_schedule_selector(CountingNode::tick), 0.5f);
    Director::getInstance()->runFor(1.0f);
    EXPECT_EQ(node->ticks, 0) << "off stage nothing runs";

    scene->addChild(node);
    EXPECT_EQ(node->entered, 1);
    Director::getInstance()->runFor(1.0f);
    // Two ticks of 0.5 s fit in the second spent on stage; the second spent off stage is not made
    // up for.
    EXPECT_EQ(node->ticks, 2);

    node->pauseSchedulerAndActions();
    Director::getInstance()->runFor(1.0f);
    EXPECT_EQ(node->ticks, 2);

    // Leaving and re-entering the stage does not undo an explicit pause.
    node->removeFromParent(false);
    scene->addChild(node);
    Director::getInstance()->runFor(1.0f);
    EXPECT_EQ(node->ticks, 2);

    node->resumeSchedulerAndActions();
    Director::getInstance()->runFor(1.0f);
    EXPECT_EQ(node->ticks, 4);
    // Balances the retain above, leaving the scene as the node's owner.
    node->release();
}

TEST_F(NodeTest, DestroyedNodeLeavesNoScheduleBehind) {
    stage();
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    const std::size_t before = scheduler->timerCount();
    {
        CountingNode* node = CountingNode::create();
        node->schedule([](float) {}, "noop", 0.1f);
        node->scheduleUpdate();
        // The keyed schedule adds one to the timer count, while scheduleUpdate adds nothing to it.
        EXPECT_EQ(scheduler->timerCount(), before + 1);
    }
    // Nothing but the pool keeps the node, so clearing it destroys the node, which must take its
    // schedules along.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(scheduler->timerCount(), before);
    Director::getInstance()->runFor(0.5f);  // would touch freed memory under ASan
}

TEST_F(NodeTest, SceneTreeTearDownReturnsLiveCountToBaseline) {
    // Taken before the scene is staged, so the scene counts as well: 1 scene, 50 layers and 500
    // nodes make at least 551 more objects.
    const long before = Ref::liveObjectCount();
    Scene* scene = stage();
    for (int i = 0; i < 50; ++i) {
        Layer* layer = Layer::create();
        for (int j = 0; j < 10; ++j)
            layer->addChild(Node::create(), j % 3);
        scene->addChild(layer, i);
    }
    Director::getInstance()->runFor(0.1f);
    EXPECT_GT(Ref::liveObjectCount(), before + 500);
    Director::getInstance()->replaceScene(Scene::create());
    // One frame has to run for the replacement to take effect and the old tree to be released.
    Director::getInstance()->mainLoop(1.0f / 60);
    // Only the new, empty scene is left.
    EXPECT_EQ(Ref::liveObjectCount(), before + 1);
}

TEST_F(NodeTest, ChildWhoseExitRemovesAnEarlierSiblingIsItselfRemoved) {
    Scene* scene = stage();
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    // Removing leaving, at index 2, runs the hook, which removes first from index 0 and shifts
    // leaving to index 1. A removal that still used the index found before the exit would miss it.
    auto* leaving = ExitHookNode::create([=] { scene->removeChild(first); });
    scene->addChild(leaving);

    scene->removeChild(leaving);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], second);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(NodeTest, LayerPlacedByItsCornerStillScalesAndTurnsAboutItsAnchor) {
    Layer* layer = Layer::create();  // 480 x 320, anchor in the middle
    layer->setPosition(10, 20);
    Point corner = layer->convertToWorldSpace(Point(0, 0));
    EXPECT_NEAR(corner.x, 10, 1e-3);
    EXPECT_NEAR(corner.y, 20, 1e-3);

    layer->setScale(0.5f);
    // The middle is at (10 + 240, 20 + 160) = (250, 180) and scaling leaves it there. At half size
    // the corner is 120 and 80 away from it, at (130, 100).
    const Point middle = layer->convertToWorldSpace(Point(240, 160));
    EXPECT_NEAR(middle.x, 250, 1e-3);
    EXPECT_NEAR(middle.y, 180, 1e-3);
    corner = layer->convertToWorldSpace(Point(0, 0));
    EXPECT_NEAR(corner.x, 130, 1e-3);
    EXPECT_NEAR(corner.y, 100, 1e-3);

    layer->setScale(1);
    layer->setRotation(90);
    const Point turned = layer->convertToWorldSpace(Point(240, 160));
    EXPECT_NEAR(turned.x, 250, 1e-3);
    EXPECT_NEAR(turned.y, 180, 1e-3);
    AutoreleasePool::getInstance()->clear();
}
