/*
 * Plays actions on nodes of a running scene, one fixed frame at a time, and checks in which frame
 * each effect lands and what is left once a node goes away. Each table case holds a builder, which
 * makes a fresh action just before it is run on a new node. Calls built by the fixture write their
 * name and the current frame into a shared log, so one comparison covers order, count and timing.
 * Expected frames are seconds times 60. The later tests count live objects, running actions and
 * timers to show that removal leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/StageTest.h"
#include "orv/actions/ActionManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/Ref.h"
#include "orv/director/Director.h"
#include "orv/scene/Node.h"
#include "orv/scene/Scene.h"
#include "orv/scheduler/Scheduler.h"

using namespace orv;

namespace {


// A running scene, a frame counter and a log of calls stamped with the frame
// they ran in (frames count from 1 after the scene has entered).
class ActionTiming : public StageTest {
public:
    void SetUp() override {
        StageTest::SetUp();
        stage();
    }

    // The frame number is read when the call runs, not when it is built, so an entry tells when
    // the chain reached it. The name is copied into the closure; the fixture is held by plain
    // pointer and has to outlive the action.
    CallFunc* call(const std::string& name) {
        return CallFunc::create([this, name] { calls_.emplace_back(name, frame_); });
    }
    // Steps until the node has no running action; returns the frame that
    // ended it, or -1 after `limit` frames.
    int runUntilDone(Node* node, int limit = 400) {
        // Stepping comes before the check, so an action made only of instants is reported in the
        // frame that runs it. The result is the running frame count, not the frames spent in here:
        // a caller that stepped 25 frames before gets 25 plus the rest.
        for (int i = 0; i < limit; ++i) {
            step();
            if (node->numberOfRunningActions() == 0)
                return frame_;
        }
        return -1;
    }

    std::vector<std::pair<std::string, int>> calls_;
};

using Calls = std::vector<std::pair<std::string, int>>;

TEST_F(ActionTiming, ChainsFireOnTheExactFrameAt60Fps) {
    struct Case {
        const char* name;
        std::function<Action*(ActionTiming&)> build;
        Calls calls;
        int doneFrame;
    };
    // Each case gives the expected log and the frame that ends the whole action. Builders are
    // stored instead of actions because an autoreleased action made here could be gone by the time
    // an earlier case has stepped its frames.
    const Case cases[] = {
        {"half-second delay then call",
         [](ActionTiming& f) { return Sequence::create(DelayTime::create(0.5f), f.call("a")); },
         {{"a", 30}},
         30},
        {"delays chain without drift",
         [](ActionTiming& f) {
             // The delays add up to 0.25, 0.5 and 0.85 s, which is 15, 30 and 51 frames. Rounding
             // each part up to a frame of its own would push the later calls back.
             return Sequence::create({DelayTime::create(0.25f), f.call("a"),
                                      DelayTime::create(0.25f), f.call("b"),
                                      DelayTime::create(0.35f), f.call("c")});
         },
         {{"a", 15}, {"b", 30}, {"c", 51}},
         51},
        {"leading calls run on the first frame",
         [](ActionTiming& f) {
             // The delay shares frame 1 with the two calls before it and uses that frame's time,
             // so 0.1 s ends on frame 6 and not on frame 7.
             return Sequence::create(
                 {f.call("a"), f.call("b"), DelayTime::create(0.1f), f.call("c")});
         },
         {{"a", 1}, {"b", 1}, {"c", 6}},
         6},
        {"spawn ends with its longest part",
         [](ActionTiming& f) {
             // Both parts start together: 0.2 s is 12 frames and 0.5 s is 30, and the spawn counts
             // as running until the longer one is over.
             return Spawn::create(Sequence::create(DelayTime::create(0.2f), f.call("short")),
                                  Sequence::create(DelayTime::create(0.5f), f.call("long")));
         },
         {{"short", 12}, {"long", 30}},
         30},
        {"repeat runs its rounds back to back",
         [](ActionTiming& f) {
             // A new round starts from the end of the last one with no idle frame between, so 0.1
             // s rounds end on frames 6, 12 and 18.
             return Repeat::create(Sequence::create(DelayTime::create(0.1f), f.call("a")), 3);
         },
         {{"a", 6}, {"a", 12}, {"a", 18}},
         18},
        {"repeated instant runs every round in one frame",
         [](ActionTiming& f) { return Repeat::create(f.call("a"), 3); },
         {{"a", 1}, {"a", 1}, {"a", 1}},
         1},
        {"nested repeat inside a sequence",
         [](ActionTiming& f) {
             // Two rounds of 0.05 s end on frames 3 and 6; the delay of 6 more frames then puts
             // the last call on frame 12.
             return Sequence::create(
                 {Repeat::create(Sequence::create(DelayTime::create(0.05f), f.call("a")), 2),
                  DelayTime::create(0.1f), f.call("b")});
         },
         {{"a", 3}, {"a", 6}, {"b", 12}},
         12},
        {"speed 2 halves the time",
         [](ActionTiming& f) {
             return Speed::create(Sequence::create(DelayTime::create(0.5f), f.call("a")), 2);
         },
         {{"a", 15}},
         15},
        // Ease-in rate 2 reaches the halfway call when t^2 = 0.5, after
        // 0.354 s: on frame 22.
        {"an eased sequence reaches its call at the eased time",
         [](ActionTiming& f) {
             // The ease only bends time inside the action. The total stays 0.5 s, so it still ends
             // on frame 30 although the middle call comes later than frame 15.
             return EaseIn::create(Sequence::create({DelayTime::create(0.25f), f.call("a"),
                                                     DelayTime::create(0.25f)}),
                                   2);
         },
         {{"a", 22}},
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Log and frame counter are shared by the cases, so both start over here; otherwise the
        // expected frames would hold for the first case only.
        calls_.clear();
        frame_ = 0;
        Node* node = addNode();
        node->runAction(c.build(*this));
        EXPECT_EQ(runUntilDone(node), c.doneFrame);
        EXPECT_EQ(calls_, c.calls);
        node->removeFromParent();
    }
}

TEST_F(ActionTiming, LeftoverTimeOfAStepCarriesIntoTheNext) {
    Node* node = addNode();
    node->runAction(
        Sequence::create(MoveBy::create(0.1f, Point(10, 0)), MoveBy::create(0.1f, Point(10, 0))));
    // One step of 0.15 s finishes the first move at 10 and hands the remaining 0.05 s to the
    // second, which covers half its way: 15. The next step is longer than what is left, and the
    // move must stop at exactly 20 instead of overshooting.
    Director::getInstance()->mainLoop(0.15f);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3f);
    Director::getInstance()->mainLoop(0.15f);
    EXPECT_EQ(node->getPositionX(), 20.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatForeverRunsWithoutDriftUntilStopped) {
    Node* node = addNode();
    int count = 0;
    // The returned pointer is kept so that this one action can be stopped later. It may be used
    // without a reference of its own because the action is still running then.
    Action* forever = node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++count; }))));
    Node* mover = addNode();
    mover->runAction(RepeatForever::create(MoveBy::create(0.25f, Point(4, 0))));

    // 600 frames are 10 s: 100 rounds of 0.1 s, and 40 moves of 0.25 s by 4 points each, which
    // makes 160. A small error per round would add up and show here.
    step(600);
    EXPECT_EQ(count, 100);
    EXPECT_NEAR(mover->getPositionX(), 160.0f, 1e-2f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    node->stopAction(forever);
    step(60);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SpeedCanChangeWhileItRuns) {
    Node* node = addNode();
    auto* speed = Speed::create(MoveBy::create(1.0f, Point(100, 0)), 2);
    node->runAction(speed);
    // 15 frames are 0.25 s, doubled to 0.5 s of the move, so half of the 100 points. Speed 0 then
    // holds the node in place without ending the action, and at speed 1 the other half takes 30
    // frames.
    step(15);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    speed->setSpeed(0);
    step(10);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    speed->setSpeed(1);
    EXPECT_EQ(runUntilDone(node), 15 + 10 + 30);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

// Every one of these ends its own node mid-chain; nothing may run on the
// freed node (the sanitizer build checks) and nothing after the removal may
// run.
TEST_F(ActionTiming, AnActionThatRemovesItsNodeEndsItsChainSafely) {
    // Removes the node from within its own action, while the chain that called it is still being
    // stepped.
    auto removeNode = [] { return CallFuncN::create([](Node* n) { n->removeFromParent(); }); };
    struct Case {
        const char* name;
        std::function<Action*(ActionTiming&)> build;
        Calls calls;
    };
    const Case cases[] = {
        {"remove self in a sequence",
         [](ActionTiming& f) {
             // All instants of a chain would run in frame 1, so a missing "after" shows that the
             // removal cut the chain between two of them.
             return Sequence::create({f.call("before"), RemoveSelf::create(), f.call("after"),
                                      MoveBy::create(0.1f, Point(1, 1))});
         },
         {{"before", 1}}},
        // Without cleanup the chain goes on until the frame ends and the
        // node with it.
        {"remove self without cleanup",
         [](ActionTiming& f) {
             // The delay ends on frame 3, where the removal and the next call both run. The move
             // would need later frames, which the node no longer gets, so the last call never
             // comes.
             return Sequence::create({DelayTime::create(0.05f), RemoveSelf::create(false),
                                      f.call("same frame"), MoveBy::create(0.1f, Point(1, 1)),
                                      f.call("after")});
         },
         {{"same frame", 3}}},
        {"a call that removes the node",
         [&](ActionTiming& f) {
             return Sequence::create({DelayTime::create(0.05f), removeNode(), f.call("after")});
         },
         {}},
        {"inside a spawn",
         [&](ActionTiming& f) {
             return Spawn::create({removeNode(), MoveBy::create(0.2f, Point(5, 0)),
                                   Sequence::create(DelayTime::create(0.1f), f.call("later"))});
         },
         {}},
        {"inside a repeat",
         [&](ActionTiming& f) {
             return Repeat::create(Sequence::create({f.call("round"), removeNode()}), 3);
         },
         {{"round", 1}}},
        {"inside a repeat forever under an ease and a speed",
         [&](ActionTiming& f) {
             // At speed 1.5 the 0.1 s round takes 0.067 s, which is frame 4. The removal has to
             // unwind through sequence, ease, repeat and speed, and no second round may start.
             return Speed::create(RepeatForever::create(EaseSineInOut::create(Sequence::create(
                                      {DelayTime::create(0.1f), f.call("round"), removeNode()}))),
                                  1.5f);
         },
         {{"round", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls_.clear();
        frame_ = 0;
        Node* node = Node::create();
        scene_->addChild(node);
        node->addChild(Node::create());
        // The child runs an action of its own, so the final count of zero also proves that
        // removing a node stops the actions below it.
        node->getChildren()[0]->runAction(MoveBy::create(1, Point(1, 0)));
        node->runAction(c.build(*this));
        // Long enough for a wrongly surviving call to appear: the move after frame 3 would be over
        // by frame 9.
        step(20);
        EXPECT_EQ(calls_, c.calls);
        EXPECT_EQ(scene_->getChildrenCount(), 0u);
        EXPECT_EQ(Director::getInstance()->getActionManager()->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTiming, AnActionMayRemoveASiblingWhoseActionsRunLater) {
    Node* first = addNode();
    Node* second = addNode();
    second->runAction(MoveBy::create(1, Point(10, 0)));
    second->schedule([](float) {}, "tick", 0);
    // The removal happens while actions are being stepped, and the removed node has both a move
    // and a scheduled function attached. The two further frames would touch them if either were
    // still registered.
    first->runAction(CallFunc::create([second] { second->removeFromParent(); }));
    step(3);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->numberOfRunningActions(), 0u);
}

// A selector call retains its target; the tree below holds such calls,
// endless actions and schedules, and all of it must go with the tree.
class Holder : public Node {
public:
    // The new object is autoreleased, so the caller owns nothing and has to add it to a parent, or
    // retain it, before the pool is drained.
    static Holder* create() {
        auto* holder = new Holder();
        holder->autorelease();
        return holder;
    }
    void onRound() { ++rounds; }
    void tick(float) {}
    int rounds = 0;
};

TEST_F(ActionTiming, TearingDownATreeWithRunningActionsFreesEverything) {
    // Taken before the tree is built, so that the same number afterwards means every object made
    // in between is gone.
    const long before = Ref::liveObjectCount();
    Holder* root = Holder::create();
    scene_->addChild(root);
    for (int i = 0; i < 3; ++i) {
        Node* child = Node::create();
        root->addChild(child);
        child->addChild(Node::create());
        // The call holds the root while the root holds this child, so the references form a ring
        // for as long as the endless action exists. Removing the tree has to drop the actions, or
        // the root would never be freed.
        child->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.1f, Point(1, 0)),
                              CallFunc::create(root, orv_callfunc_selector(Holder::onRound))})));
        child->getChildren()[0]->runAction(EaseBounceOut::create(RotateBy::create(5, 90)));
        child->schedule(orv_schedule_selector(Holder::tick), 0.2f);
    }
    root->schedule(orv_schedule_selector(Holder::tick), 0.1f);
    step(30);
    // 30 frames are 0.5 s, so five rounds of 0.1 s in each of three children. The count is read
    // before the removal, since the root may not outlive it.
    EXPECT_EQ(root->rounds, 15);

    root->removeFromParent();
    // One more frame lets go of objects that are still waiting in the autorelease pool; counting
    // before it could report them as left over.
    step(1);
    EXPECT_EQ(Ref::liveObjectCount(), before);
    EXPECT_EQ(Director::getInstance()->getActionManager()->numberOfRunningActions(), 0u);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

}  // namespace
