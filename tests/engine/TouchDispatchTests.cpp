/*
 * Checks which handlers the touch dispatcher calls, in what order, and what happens when handlers
 * change while a touch is under way. Recorders registered through add() write to one shared log,
 * so a single comparison covers both the events and their order across handlers. Hooks on a
 * recorder let a test alter the dispatcher from inside a callback. The last test uses a real layer
 * on a running scene, to cover changes made through the layer while it holds a touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/input/TouchDelegate.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Layer.h"
#include "orv/scene/Scene.h"

using namespace orv;

namespace {

using Log = std::vector<std::string>;

// Writes "name:event" for every call; claims when told to.
struct Recorder : TouchDelegate {
    Recorder(std::string handlerName, Log* sharedLog, bool claims = true)
        : name(std::move(handlerName)), log(sharedLog), claim(claims) {}
    bool onTouchBegan(Touch* touch) override {
        log->push_back(name + ":began");
        // The hook runs after the entry is logged and before the claim is returned, so whatever it
        // does to the dispatcher happens in the middle of a dispatch.
        if (whenBegan)
            whenBegan(touch);
        return claim;
    }
    void onTouchMoved(Touch*) override { log->push_back(name + ":moved"); }
    void onTouchEnded(Touch* touch) override {
        log->push_back(name + ":ended");
        if (whenEnded)
            whenEnded(touch);
    }
    void onTouchCancelled(Touch*) override { log->push_back(name + ":cancelled"); }

    std::string name;
    Log* log;
    bool claim;
    std::function<void(Touch*)> whenBegan;
    std::function<void(Touch*)> whenEnded;
};

class TouchDispatchTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the dispatcher is gone before the
    // recorders it was given.
    void TearDown() override { Director::destroyInstance(); }
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
    Recorder* add(const std::string& name, int priority, bool swallows, bool claims = true) {
        // The fixture owns the recorders. Holding them by pointer keeps their addresses fixed when
        // the vector grows, which matters as the dispatcher is handed the raw address.
        handlers_.push_back(std::make_unique<Recorder>(name, &log_, claims));
        dispatcher()->addTargetedDelegate(handlers_.back().get(), priority, swallows);
        return handlers_.back().get();
    }
    Log log_;
    std::vector<std::unique_ptr<Recorder>> handlers_;
};

}  // namespace

TEST_F(TouchDispatchTest, LowerPrioritiesComeFirstAndEqualOnesInRegistrationOrder) {
    add("a", 5, false, false);
    add("b", -1, false, false);
    add("c", 5, false, false);
    add("d", 0, false, false);
    dispatcher()->injectTap(Point(10, 10));
    // Nobody claims, so the touch is offered to all four, and no end is logged. The two handlers
    // at 5 keep the order in which they were added.
    EXPECT_EQ(log_, (Log{"b:began", "d:began", "a:began", "c:began"}));
}

TEST_F(TouchDispatchTest, ClaimingAndSwallowingDecideWhoSeesTheTouch) {
    // Swallowing counts only together with a claim: in the third case the first handler would
    // swallow but declines, so the second still gets the touch. A handler that declined hears no
    // end.
    struct Case {
        bool firstClaims;
        bool firstSwallows;
        Log expected;
    } cases[] = {
        {true, true, {"first:began", "first:ended"}},
        {true, false, {"first:began", "second:began", "first:ended", "second:ended"}},
        {false, true, {"first:began", "second:began", "second:ended"}},
    };
    for (const Case& c : cases) {
        // Must come before the clear below, which destroys the recorders registered in the
        // previous round.
        dispatcher()->removeAllDelegates();
        handlers_.clear();
        log_.clear();
        add("first", 0, c.firstSwallows, c.firstClaims);
        add("second", 1, true);
        dispatcher()->injectTap(Point(10, 10));
        EXPECT_EQ(log_, c.expected) << c.firstClaims << c.firstSwallows;
    }
}

TEST_F(TouchDispatchTest, SwitchedOffDispatchIgnoresNewTouchesButEndsClaimedOnes) {
    add("h", 0, true);
    dispatcher()->touchBegan(0, Point(1, 1));
    dispatcher()->setDispatchEvents(false);
    // This tap uses id 1, apart from the claimed touch 0, and leaves no trace in the log.
    dispatcher()->injectTap(Point(2, 2), 1);
    dispatcher()->touchMoved(0, Point(3, 3));
    dispatcher()->touchEnded(0, Point(3, 3));
    EXPECT_EQ(log_, (Log{"h:began", "h:moved", "h:ended"}));

    dispatcher()->setDispatchEvents(true);
    dispatcher()->injectTap(Point(2, 2), 1);
    // Three entries from before plus the began and ended of the new tap.
    EXPECT_EQ(log_.size(), 5u);
}

TEST_F(TouchDispatchTest, ChangedPriorityReordersAndGoesAfterEqualHandlers) {
    Recorder* a = add("a", 0, false, false);
    Recorder* b = add("b", 10, false, false);
    dispatcher()->setPriority(-5, b);
    dispatcher()->injectTap(Point(1, 1));
    EXPECT_EQ(log_, (Log{"b:began", "a:began"}));

    log_.clear();
    // Now both stand at -5. Although a was registered first, the change puts it behind b.
    dispatcher()->setPriority(-5, a);
    dispatcher()->injectTap(Point(1, 1));
    EXPECT_EQ(log_, (Log{"b:began", "a:began"}));
    EXPECT_EQ(dispatcher()->getPriority(a), -5);
}

TEST_F(TouchDispatchTest, HandlersRemovedOrAddedDuringDispatch) {
    Recorder* first = add("first", 0, false);
    Recorder* second = add("second", 1, false);
    // Lives on the stack, so it has to be removed from the dispatcher before the test returns.
    Recorder late("late", &log_);
    // The second handler is removed before its turn and hears nothing. The late one joins during
    // the touch and must wait for the next one.
    first->whenBegan = [&](Touch*) {
        dispatcher()->removeDelegate(second);
        dispatcher()->addTargetedDelegate(&late, 2, false);
    };
    // Removing itself while its end is delivered must not disturb the rest.
    first->whenEnded = [&](Touch*) { dispatcher()->removeDelegate(first); };
    dispatcher()->injectTap(Point(1, 1));
    EXPECT_EQ(log_, (Log{"first:began", "first:ended"}));

    log_.clear();
    dispatcher()->injectTap(Point(1, 1));
    EXPECT_EQ(log_, (Log{"late:began", "late:ended"}));
    dispatcher()->removeDelegate(&late);
    // Shows that removals asked for during a dispatch were really carried out.
    EXPECT_EQ(dispatcher()->handlerCount(), 0u);
}

TEST_F(TouchDispatchTest, CancellingEveryTouchFromAHandlerKeepsTheOuterDispatchSound) {
    Recorder* holder = add("holder", 0, false);
    Recorder* canceller = add("canceller", 1, false, false);
    Recorder* removed = add("removed", 2, false);
    // Touch 0 is claimed by holder and by removed, since neither swallows; canceller declines it.
    dispatcher()->touchBegan(0, Point(1, 1));
    log_.clear();
    // Holder declines the next touch, so the one cancel it gets belongs to touch 0.
    holder->claim = false;
    // Going to the background from inside a touch: the nested dispatch must
    // not free the handler the outer one still walks over.
    canceller->whenBegan = [&](Touch*) {
        dispatcher()->removeDelegate(removed);
        dispatcher()->cancelAllTouches();
    };
    dispatcher()->touchBegan(1, Point(2, 2));
    // The removed handler gets neither touch 1 nor a cancel for touch 0, which it had claimed.
    // Canceller holds no touch, so it is not cancelled either.
    EXPECT_EQ(log_, (Log{"holder:began", "canceller:began", "holder:cancelled"}));
    EXPECT_EQ(dispatcher()->handlerCount(), 2u);
}

TEST_F(TouchDispatchTest, LayerPriorityOrSwallowingChangeKeepsAClaimedTouch) {
    struct ClaimingLayer : Layer {
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchEnded(Touch*) override { ++ended; }
        int ended = 0;
    };
    Scene* scene = Scene::create();
    // The local type has no create() of its own, so init and autorelease are called by hand; the
    // scene then keeps the layer alive.
    auto* layer = new ClaimingLayer();
    layer->init();
    layer->autorelease();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    // One frame lets the scene enter before touches are sent.
    Director::getInstance()->mainLoop(1.0f / 60);

    dispatcher()->touchBegan(0, Point(5, 5));
    // Changed between began and ended: the layer must keep its claim on touch 0 and still get the
    // end.
    layer->setTouchPriority(-143);
    dispatcher()->touchEnded(0, Point(5, 5));
    EXPECT_EQ(layer->ended, 1);
    EXPECT_EQ(dispatcher()->getPriority(layer), -143);

    // Changing whether it swallows keeps the claim too, and takes effect.
    dispatcher()->touchBegan(1, Point(5, 5));
    layer->setSwallowsTouches(false);
    dispatcher()->touchEnded(1, Point(5, 5));
    EXPECT_EQ(layer->ended, 2);
    // At 0 this comes after the layer at -143, so it sees the tap only if the layer lets it
    // through.
    Recorder* below = add("below", 0, true);
    dispatcher()->injectTap(Point(5, 5));
    EXPECT_EQ(layer->ended, 3);
    EXPECT_EQ(below->name, "below");
    EXPECT_EQ(log_, (Log{"below:began", "below:ended"})) << "no longer swallowed by the layer";
    below->claim = false;
    dispatcher()->removeDelegate(below);
}
