/*
 * Draws a small scene through a filter that holds back frames which match the last one drawn, and
 * checks which frames reach the recording renderer behind it. The first fixture changes something,
 * steps the director a frame at a time and compares frame counts; other tests read the changed
 * area that comes with a frame, or feed draw calls to the filter by hand. The second fixture asks
 * the director how long it may sleep before a frame has work to do. Both fixtures use the shared
 * director, so they destroy it after a test and then check that no object was left alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "orv/actions/ActionManager.h"
#include "orv/actions/DelayTime.h"
#include "orv/actions/MoveBy.h"
#include "orv/director/Director.h"
#include "orv/render/ChangedFrameFilter.h"
#include "orv/render/RecordingRenderer.h"
#include "orv/scene/ClippingNode.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/ProgressTimer.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/Texture2D.h"
#include "orv/scheduler/Scheduler.h"

using namespace orv;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The stated size makes the sprite 40 x 60, which the rectangles in the area test below count on.
Sprite* sprite(const std::string& path) {
    return Sprite::createWithTexture(Texture2D::create(path, Size(40, 60)));
}

// A small table of every node kind the filter sees, drawn through the filter
// into a recording renderer that counts the frames reaching it.
class ChangedFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the first node is made, so that the check in TearDown covers whatever the
        // test creates.
        baseline_ = Ref::liveObjectCount();
        Director::getInstance()->setRenderer(&filter_);
        scene_ = Scene::create();
        layer_ = ColorLayer::create(Color4B(0, 80, 0, 255));
        scene_->addChild(layer_);
        card_ = sprite("card.png");
        card_->setPosition(Point(100, 100));
        scene_->addChild(card_);
        label_ = LabelTTF::create("Score 10", "Arial", 20);
        scene_->addChild(label_);
        bar_ = ProgressTimer::create(sprite("bar.png"));
        bar_->setPercentage(50);
        scene_->addChild(bar_);
        Director::getInstance()->runWithScene(scene_);
        // Draws the first frame, so a test starts with drawn() at 1 and later frames have
        // something to be compared with.
        step();
    }
    void TearDown() override {
        // The director has to go before the count, since it holds the running scene with its
        // nodes. The filter is a member and still alive here, so the director does not outlive the
        // renderer it was given.
        Director::destroyInstance();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_) << "nodes leaked";
    }
    void step(float dt = kFrame) { Director::getInstance()->mainLoop(dt); }
    std::size_t drawn() const { return target_.frameCount(); }

    // Declared ahead of filter_, which takes its address: members are destroyed in reverse order,
    // so the filter goes first.
    RecordingRenderer target_;
    ChangedFrameFilter filter_{&target_};
    // Borrowed pointers: the scene tree keeps the nodes, so these are stale after TearDown until
    // SetUp fills them again.
    Scene* scene_ = nullptr;
    ColorLayer* layer_ = nullptr;
    Sprite* card_ = nullptr;
    LabelTTF* label_ = nullptr;
    ProgressTimer* bar_ = nullptr;
    long baseline_ = 0;
};

TEST_F(ChangedFrameTest, AStillSceneIsDrawnOnceAndInvalidateDrawsAgain) {
    EXPECT_EQ(drawn(), 1u);
    // The drawn count stays at 1 while the skipped count goes from 0 to 5, so the two together
    // account for all six frames.
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(drawn(), 1u);
    EXPECT_FALSE(filter_.lastFrameDrawn());
    EXPECT_EQ(filter_.framesSkipped(), 5u);
    // Values set again to what they were change nothing.
    card_->setPosition(Point(100, 100));
    label_->setString("Score 10");
    step();
    EXPECT_EQ(drawn(), 1u);
    // Nothing in the scene has changed since the last frame, so the second drawn frame can only
    // come from this call.
    filter_.invalidate();
    step();
    EXPECT_EQ(drawn(), 2u);
    EXPECT_TRUE(filter_.lastFrameDrawn());
    // The frame handed on is the whole frame, in order.
    EXPECT_EQ(target_.drawnNodes(), (std::vector<const Node*>{layer_, card_, label_, bar_}));
}

TEST_F(ChangedFrameTest, EveryKindOfChangeReachesTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The lambdas reach card_, label_ and the others through the fixture when they are called, not
    // when the table is built. That lets one table serve the new scene made for each case.
    const std::vector<Case> cases = {
        {"position", [&] { card_->setPosition(Point(101, 100)); }},
        {"scale", [&] { card_->setScale(1.01f); }},
        {"rotation", [&] { card_->setRotation(3); }},
        {"opacity", [&] { card_->setOpacity(200); }},
        {"colour", [&] { card_->setColor(Color3B(250, 0, 0)); }},
        {"hidden", [&] { card_->setVisible(false); }},
        {"flipped", [&] { card_->setFlipX(true); }},
        {"texture", [&] { card_->setTexture(Texture2D::create("back.png", Size(40, 60))); }},
        {"texture rect", [&] { card_->setTextureRect(Rect(0, 0, 20, 60)); }},
        {"stand-in texture",
         [&] { card_->setTexture(Texture2D::createPlaceholder("card.png", Size(40, 60))); }},
        {"z order", [&] { scene_->reorderChild(card_, 5); }},
        {"child added", [&] { card_->addChild(sprite("pip.png")); }},
        {"child removed", [&] { label_->removeFromParent(); }},
        {"label text", [&] { label_->setString("Score 11"); }},
        {"layer colour", [&] { layer_->setColor(Color3B(0, 81, 0)); }},
        {"parent opacity", [&] { scene_->setOpacity(128); }},
        {"progress", [&] { bar_->setPercentage(51); }},
        {"clip",
         [&] {
             ClippingNode* clip = ClippingNode::create();
             clip->addChild(sprite("pip.png"));
             scene_->addChild(clip);
         }},
        {"action", [&] { card_->runAction(MoveBy::create(1, Point(30, 0))); }},
        {"timer",
         [&] { card_->scheduleOnce([this](float) { card_->setPositionY(90); }, "drop", 0); }},
        {"scene",
         [&] {
             Scene* next = Scene::create();
             next->addChild(sprite("card.png"));
             Director::getInstance()->replaceScene(next);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the scene the previous case changed and builds a new one, so the cases cannot
        // affect each other. The leak check in TearDown runs for each case this way too.
        TearDown();
        SetUp();
        // Anything the new scene still had to draw is counted before the change is made, so it
        // cannot pass for its effect.
        step();
        // The filter and its target live through all the cases and the count keeps rising, so it
        // is compared with its value here and not with 1.
        const std::size_t before = drawn();
        c.change();
        // An action or timer shows in the frame after the one it starts in.
        step();
        step();
        // Greater, not exactly one more, because a change that goes on, such as the move, may draw
        // in several of the steps.
        EXPECT_GT(drawn(), before);
    }
}

// Keeps the area each frame was begun inside; none for a whole frame.
class AreaRecorder : public RecordingRenderer {
public:
    // A direct call is a whole frame and adds an empty entry. When the call comes from
    // beginFrameInside, the rectangle is already stored and inside_ keeps a second entry out, so
    // areas.size() is the number of frames begun.
    void beginFrame() override {
        RecordingRenderer::beginFrame();
        if (!inside_)
            areas.emplace_back();
    }
    void beginFrameInside(const Rect& changed) override {
        areas.push_back({changed});
        // Raised only around the call: left up, it would make a later whole frame leave no entry.
        inside_ = true;
        beginFrame();
        inside_ = false;
    }
    std::vector<std::vector<Rect>> areas;

private:
    bool inside_ = false;
};

// Edges that touch count as inside, so a rectangle holds itself.
bool holds(const Rect& outer, const Rect& inner) {
    return outer.getMinX() <= inner.getMinX() && outer.getMinY() <= inner.getMinY() &&
           outer.getMaxX() >= inner.getMaxX() && outer.getMaxY() >= inner.getMaxY();
}

TEST_F(ChangedFrameTest, AFrameChangedInPlacesIsHandedOnWithWhereItChanged) {
    AreaRecorder target;
    ChangedFrameFilter filter(&target);
    // This filter has seen no frame yet, so the next step is handed on whole although the scene is
    // the same as in SetUp.
    Director::getInstance()->setRenderer(&filter);
    step();
    // The card is 40 x 60 about its middle.
    const Rect before(80, 70, 40, 60);
    // The rectangles follow from the centre less half the size: 100 - 20 = 80 and 100 - 30 = 70
    // before the move, 130 - 20 = 110 and 110 - 30 = 80 after it.
    card_->setPosition(Point(130, 110));
    step();
    // The test has to stop here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(target.areas.size(), 2u);
    EXPECT_TRUE(target.areas[0].empty()) << "the first frame is whole";
    ASSERT_EQ(target.areas[1].size(), 1u);
    const Rect& moved = target.areas[1][0];
    EXPECT_TRUE(holds(moved, before) && holds(moved, Rect(110, 80, 40, 60)))
        << "where the card was and where it is";
    // The smallest rectangle around both places runs from (80, 70) to (150, 140), so an area that
    // covers 480 x 320 would not have been narrowed at all.
    EXPECT_FALSE(holds(moved, Rect(0, 0, 480, 320)));

    struct Case {
        const char* name;
        std::function<void()> change;
        // Whether the frame should come with an area; false means that it has to be handed on
        // whole.
        bool inside;
    };
    const std::vector<Case> cases = {
        {"progress", [&] { bar_->setPercentage(60); }, true},
        {"texture", [&] { card_->setTexture(Texture2D::create("back.png", Size(40, 60))); }, true},
        {"label text (measured by the target)", [&] { label_->setString("Score 12"); }, false},
        {"child added", [&] { card_->addChild(sprite("pip.png")); }, false},
        {"turning about its axis", [&] { card_->setAxisTurn(30); }, false},
    };
    // Unlike the table in the test above, nothing is reset between these cases: each change is
    // compared with the frame the case before it left, and has to bring exactly one new frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t frames = target.areas.size();
        c.change();
        step();
        ASSERT_EQ(target.areas.size(), frames + 1);
        EXPECT_EQ(!target.areas.back().empty(), c.inside);
    }
    // The local filter is about to go out of scope while the director lives on until TearDown, so
    // the fixture's filter is put back.
    Director::getInstance()->setRenderer(&filter_);
}

TEST_F(ChangedFrameTest, ParticlesAndGlyphsCompareByValue) {
    // The kept calls own copies: vectors and strings of a frame are compared
    // after the nodes that lent them have changed them.
    ParticlesDraw burst;
    burst.textureFile = "spark.png";
    burst.particles.resize(3);
    GlyphRunDraw digits;
    digits.pages = {"digits.png"};
    digits.glyphs.resize(2);
    RecordingRenderer target;
    ChangedFrameFilter filter(&target);
    // Draws both objects as one frame and tells whether it was handed on. The filter is lent the
    // same two objects each time, so if it kept mere references, an edit would alter both sides of
    // the comparison and go unnoticed.
    auto frame = [&] {
        filter.beginFrame();
        filter.drawParticles(burst);
        filter.drawGlyphRun(digits);
        filter.endFrame();
        return filter.lastFrameDrawn();
    };
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    burst.particles[1].position.x = 2;
    EXPECT_TRUE(frame());
    // The two particles that remain equal the first two of the last frame, so the length alone
    // makes the difference.
    burst.particles.pop_back();
    EXPECT_TRUE(frame());
    digits.glyphs[0].cell = 7;
    EXPECT_TRUE(frame());
    digits.pages[0] = "digits2.png";
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    // Of the seven calls to frame(), the second and the last repeat the frame before them and are
    // held back.
    EXPECT_EQ(target.frameCount(), 5u);
}

// What the window asks before it sleeps.
class IdleTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        baseline_ = Ref::liveObjectCount();
        scene_ = Scene::create();
        card_ = sprite("card.png");
        scene_->addChild(card_);
        director()->runWithScene(scene_);
        // Carries out the scene change that runWithScene only asks for, so a test starts with
        // nothing due.
        director()->mainLoop(kFrame);
    }
    void TearDown() override {
        Director::destroyInstance();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_) << "nodes leaked";
    }
    static Director* director() { return Director::getInstance(); }
    static double idle() { return director()->secondsUntilWork(); }
    // Infinity means that no work lies ahead however long the wait; 0 asks for a frame at once.
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    Scene* scene_ = nullptr;
    Sprite* card_ = nullptr;
    long baseline_ = 0;
};

TEST_F(IdleTimeTest, WhatIsDueDecidesHowLongNothingChanges) {
    EXPECT_EQ(idle(), kNever);

    card_->runAction(DelayTime::create(2));
    EXPECT_EQ(idle(), 0) << "an action steps every frame";
    director()->getActionManager()->pauseTarget(card_);
    EXPECT_EQ(idle(), kNever) << "a paused target's actions stand";
    director()->getActionManager()->removeAllActions();

    card_->scheduleOnce([](float) {}, "flip", 2);
    director()->mainLoop(0.5f);
    // Half a second of the 2 has passed, which leaves 1.5 seconds on the timer's clock. At half
    // speed these take 1.5 / 0.5 = 3 seconds of real time.
    EXPECT_NEAR(idle(), 1.5, 1e-3);
    director()->getScheduler()->setTimeScale(0.5f);
    EXPECT_NEAR(idle(), 3.0, 1e-3) << "half speed: twice the real time";
    director()->getScheduler()->setTimeScale(1);
    // Slept up to the time, the timer fires in that frame: the clock keeps
    // its pace across the sleep.
    bool fired = false;
    // Uses the key of the timer that is still waiting. After this one fires idle() is back at
    // never, so no second timer was left behind.
    card_->scheduleOnce([&](float) { fired = true; }, "flip", 2);
    // The extra millisecond keeps rounding to float from ending the step just short of the due
    // time.
    director()->mainLoop(static_cast<float>(idle() + 1e-3));
    EXPECT_TRUE(fired);
    EXPECT_EQ(idle(), kNever);

    card_->scheduleUpdate();
    EXPECT_EQ(idle(), 0) << "a per-frame update";
    director()->pause();
    EXPECT_EQ(idle(), kNever) << "the scheduler stands while paused";
    // A posted task counts even during a pause: the wait drops to 0 although the scheduler still
    // stands.
    director()->postToMainThread([] {});
    EXPECT_EQ(idle(), 0) << "a task waits";
    director()->resume();
    // Runs the waiting task, so that it no longer counts in the checks below.
    director()->mainLoop(kFrame);
    card_->unscheduleUpdate();

    // card_ is not used after this, because the scene that holds it is let go with the change.
    director()->replaceScene(Scene::create());
    EXPECT_EQ(idle(), 0) << "a scene change waits";
    director()->mainLoop(kFrame);
    director()->stopAnimation();
    EXPECT_EQ(idle(), kNever) << "stopped, no frame does anything";
}

TEST_F(IdleTimeTest, APostedTaskWakesTheWaiter) {
    int wakes = 0;
    director()->setTaskWakeHandler([&] { ++wakes; });
    director()->postToMainThread([] {});
    director()->postToMainThread([] {});
    // The handler is called for each post, not once for all the tasks that wait for the same
    // frame.
    EXPECT_EQ(wakes, 2);
    // Taken off while wakes still exists, since the lambda refers to it and the director lives
    // until TearDown. Posting without a handler is allowed.
    director()->setTaskWakeHandler(nullptr);
    director()->postToMainThread([] {});
    EXPECT_EQ(wakes, 2);
}

}  // namespace
