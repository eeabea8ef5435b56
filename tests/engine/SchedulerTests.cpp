/*
 * These tests step a running scene frame by frame and check which timers, actions and per-frame
 * updates ran, and in what order. Sixty steps make one second, so an interval of 0.5 is due on
 * frame 30. Callbacks write into locals of the test body, either frame numbers through the
 * fixture's shared counter or names in a list, and the test compares these with exact expected
 * sequences. Timers are reached through a node, by string key or by selector, while updates with a
 * priority go straight to the Director's scheduler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/StageTest.h"
#include "orv/actions/MoveBy.h"
#include "orv/base/Ref.h"
#include "orv/director/Director.h"
#include "orv/scene/Node.h"
#include "orv/scene/Scene.h"
#include "orv/scheduler/Scheduler.h"

using namespace orv;

namespace {

constexpr unsigned int kForever = Node::kRepeatForever;

// A running scene and a frame counter; frames count from 1 after the scene
// has entered.
class Scheduling : public StageTest {
public:
    void SetUp() override {
        StageTest::SetUp();
        stage();
    }
    // The returned callback holds the vector by reference and reads the counter at the moment it
    // fires, so the vector must outlive the timer.
    std::function<void(float)> stamp(std::vector<int>& frames) {
        return [this, &frames](float) { frames.push_back(frame_); };
    }
};

class Ticker : public Node {
public:
    static Ticker* create() {
        auto* ticker = new Ticker();
        ticker->autorelease();
        return ticker;
    }
    void tick(float dt) {
        ++ticks;
        lastDt = dt;
    }
    int ticks = 0;
    float lastDt = 0;
};

TEST_F(Scheduling, TimersFireOnTheirIntervalRepeatCountAndDelay) {
    struct Case {
        const char* name;
        float interval;
        unsigned int repeat;
        float delay;
        std::vector<int> frames;
    };
    // The repeat count is the number of firings after the first, so 2 gives three frames and 0
    // gives one. A delay takes the place of the first interval: with 0.25 and a delay of 1.0 the
    // timer fires on frame 60, not 75, and then 15 frames later.
    const Case cases[] = {
        {"every half second", 0.5f, kForever, 0, {30, 60, 90, 120}},
        {"every frame, three times", 0, 2, 0, {1, 2, 3}},
        {"after a delay, then on the interval", 0.25f, 1, 1.0f, {60, 75}},
        {"after a delay, then every frame", 0, 2, 0.5f, {30, 31, 32}},
        {"once on the interval", 0.1f, 0, 0, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts from zero again, because the expected frames are relative to the moment
        // of scheduling.
        frame_ = 0;
        Node* node = addNode();
        std::vector<int> fired;
        node->schedule(stamp(fired), "timer", c.interval, c.repeat, c.delay);
        step(120);
        EXPECT_EQ(fired, c.frames);
        // A timer with a finite count is gone once its last firing is done; the endless one is
        // still there after 120 frames.
        EXPECT_EQ(node->isScheduled("timer"), c.repeat == kForever);
        // This ends the endless timer before the vector it writes to goes out of scope.
        node->removeFromParent();
    }
}

TEST_F(Scheduling, SelectorTimersAndScheduleOnce) {
    Ticker* ticker = Ticker::create();
    scene_->addChild(ticker);
    ticker->scheduleOnce(orv_schedule_selector(Ticker::tick), 0.5f);
    step(29);
    EXPECT_EQ(ticker->ticks, 0);
    step(1);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_FALSE(ticker->isScheduled(orv_schedule_selector(Ticker::tick)));

    // At 0.25 the timer fires every 15 frames, so 60 frames add four calls to the one already
    // counted. The callback is handed the time since its last firing, not the length of one frame.
    ticker->schedule(orv_schedule_selector(Ticker::tick), 0.25f);
    step(60);
    EXPECT_EQ(ticker->ticks, 5);
    EXPECT_FLOAT_EQ(ticker->lastDt, 0.25f);
    ticker->unschedule(orv_schedule_selector(Ticker::tick));
    step(60);
    EXPECT_EQ(ticker->ticks, 5);
}

TEST_F(Scheduling, CallbacksMayUnscheduleThemselvesAndOthers) {
    Node* node = addNode();
    int selfCalls = 0;
    // Interval 0 fires on each frame, so without the unscheduling this would count 30 calls rather
    // than 3.
    node->schedule(
        [&](float) {
            if (++selfCalls == 3)
                node->unschedule("self");
        },
        "self", 0);
    int victimCalls = 0;
    // Both timers are due on frame 6. The killer was scheduled first and runs first, so the victim
    // must be skipped although its time has come in that same frame.
    node->schedule([&](float) { node->unschedule("victim"); }, "killer", 0.1f);
    node->schedule([&](float) { ++victimCalls; }, "victim", 0.1f);
    step(30);
    EXPECT_EQ(selfCalls, 3);
    EXPECT_EQ(victimCalls, 0) << "a timer unscheduled earlier in the frame must not fire";

    // Rescheduling from inside changes the interval in place.
    std::vector<int> fired;
    auto record = stamp(fired);
    frame_ = 0;
    // The first firing is on frame 6; the new interval then counts from there, giving 6 + 30 = 36.
    // The next would be on frame 66, past the 60 steps taken.
    node->schedule(
        [&](float dt) {
            record(dt);
            node->schedule(record, "again", 0.5f);
        },
        "again", 0.1f);
    step(60);
    EXPECT_EQ(fired, (std::vector<int>{6, 36}));
}

TEST_F(Scheduling, ACallbackThatRemovesItsNodeStopsTheNodesOtherTimers) {
    Node* node = addNode();
    int later = 0;
    // Both timers fall due on frame 6, and the removal happens while that frame's timers are being
    // run. The second must not fire, and neither may be left in the scheduler.
    node->schedule([node](float) { node->removeFromParent(); }, "remove", 0.1f);
    node->schedule([&](float) { ++later; }, "later", 0.1f);
    step(12);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

TEST_F(Scheduling, TimeScaleSpeedsUpTimersAndActionsAlike) {
    // At double speed one second passes in 30 frames, so both the timer and the move must be
    // unfinished at frame 29 and done at frame 30.
    Director::getInstance()->getScheduler()->setTimeScale(2);
    Node* node = addNode();
    std::vector<int> fired;
    node->schedule(stamp(fired), "timer", 1.0f, 0, 0);
    node->runAction(MoveBy::create(1, Point(10, 0)));
    step(29);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(fired, std::vector<int>{30});
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Scheduling, PerFrameUpdatesRunByPriorityAfterTheActions) {
    std::vector<std::string> order;
    Node* mover = addNode();
    // Moving 60 points in one second is one point per frame, so the mover's x tells how many
    // frames its action has run. An entry ending in "@1" on the first frame proves that the action
    // ran before the update.
    mover->runAction(MoveBy::create(1, Point(60, 0)));
    auto add = [&](const std::string& name, int priority) {
        Node* node = addNode();
        Director::getInstance()->getScheduler()->scheduleUpdate(
            node, priority, false, [&order, name, mover](float) {
                // Adding 0.5 rounds to the nearest whole number; a bare cast would turn a position
                // just below 1 into 0.
                order.push_back(name + "@" +
                                std::to_string(static_cast<int>(mover->getPositionX() + 0.5f)));
            });
        return node;
    };
    // The order of adding differs from the order of running on purpose: lower priorities go first,
    // and the two with priority 0 keep the order in which they were added.
    add("late", 5);
    add("early", -1);
    add("first zero", 0);
    Node* second = add("second zero", 0);
    step(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"early@1", "first zero@1", "second zero@1", "late@1"}));

    // An update scheduled from inside another waits for the next frame and
    // does not make anyone run twice.
    order.clear();
    Node* newcomer = addNode();
    // Scheduling again for a node that already has an update replaces its callback, so the second
    // entry now appears without a position. Priority -5 would come before the updates already run
    // in this frame, which is why the newcomer has to wait.
    Director::getInstance()->getScheduler()->scheduleUpdate(second, 0, false, [&](float) {
        order.push_back("second zero");
        Director::getInstance()->getScheduler()->scheduleUpdate(
            newcomer, -5, false, [&](float) { order.push_back("newcomer"); });
    });
    step(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"early@2", "first zero@2", "second zero", "late@2"}));
    order.clear();
    step(1);
    EXPECT_EQ(order.front(), "newcomer");
    // Four earlier updates and the newcomer make five. The second node schedules the newcomer
    // again on this frame, and that must not add another entry.
    EXPECT_EQ(order.size(), 5u);
}

}  // namespace
