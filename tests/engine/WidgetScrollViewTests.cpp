/*
 * Checks how a scroll view turns drags, wheel notches and direct calls into a content offset, and
 * how it keeps that offset in bounds. The fixture builds on the shared stage: it puts the view
 * into a scene, enters the scene, and records the offset at each delegate report. Tests then send
 * touches through the dispatcher or wheel notches through the director, running frames where a
 * slide needs time. One test swaps in a recording renderer to see that the content is clipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/StageTest.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/render/RecordingRenderer.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/Layer.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/ScrollView.h"
#include "orv/widgets/ScrollViewDelegate.h"

using namespace orv;

namespace {

struct ScrollRecorder : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView* view) override {
        offsets.push_back(view->getContentOffset());
    }
    std::vector<Point> offsets;
};

// A 200 x 100 view at (40, 20) onto 600 x 400 of content, so offsets run
// from (-400, -300) to (0, 0).
class ScrollViewTest : public StageTest {
protected:
    void SetUp() override {
        // Takes the base object count, so it has to run before the scene and the view are made.
        StageTest::SetUp();
        scene_ = Scene::create();
        view_ = ScrollView::create(Size(200, 100));
        view_->setPosition(Point(40, 20));
        view_->setContainerSize(Size(600, 400));
        view_->setDelegate(&recorder_);
        scene_->addChild(view_);
        // Enters the scene, so that the view is on the stage before a test sends touches.
        stage(scene_);
    }

    ScrollView* view_ = nullptr;
    ScrollRecorder recorder_;
};

}  // namespace

TEST_F(ScrollViewTest, DragMovesTheOffsetWithinBoundsAndReportsEveryStep) {
    // With bouncing on, a drag could pass the bounds for a while, and the check of every step
    // below would fail.
    view_->setBounceable(false);
    // The expected offset is the start plus the finger's movement, held to the bounds. In the
    // second case x is -100 + 180 = 80, which stops at 0, and y is -100 + 80 = -20. With one
    // direction set, the other coordinate keeps its start value.
    struct Case {
        ScrollView::Direction direction;
        Point start;
        Point from, to;
        Point expected;
    } cases[] = {
        {ScrollView::Direction::Both, Point(0, 0), Point(140, 70), Point(100, 50), Point(-40, -20)},
        {ScrollView::Direction::Both, Point(-100, -100), Point(50, 30), Point(230, 110),
         Point(0, -20)},
        {ScrollView::Direction::Both, Point(0, 0), Point(230, 110), Point(-500, -900),
         Point(-400, -300)},
        {ScrollView::Direction::Vertical, Point(0, -100), Point(140, 70), Point(100, 50),
         Point(0, -120)},
        {ScrollView::Direction::Horizontal, Point(0, -100), Point(140, 70), Point(100, 50),
         Point(-40, -100)},
    };
    for (const Case& c : cases) {
        view_->setDirection(c.direction);
        view_->setContentOffset(c.start);
        // Setting the start offset is itself reported, so the record is emptied before the drag.
        recorder_.offsets.clear();
        touches()->injectDrag(c.from, c.to, 4);
        EXPECT_EQ(view_->getContentOffset(), c.expected);
        // An assert rather than an expect, since back() on an empty vector is undefined.
        ASSERT_FALSE(recorder_.offsets.empty());
        EXPECT_EQ(recorder_.offsets.back(), c.expected);
        for (const Point& offset : recorder_.offsets) {
            EXPECT_TRUE(offset.x >= -400 && offset.x <= 0 && offset.y >= -300 && offset.y <= 0);
        }
        EXPECT_FALSE(view_->isDragging());
    }
}

TEST_F(ScrollViewTest, SmallMovesAndTouchesOutsideTheViewLeaveItAlone) {
    // A move of 5 and 4 is too small to count as a drag.
    touches()->injectDrag(Point(140, 70), Point(135, 66), 3);
    EXPECT_EQ(view_->getContentOffset(), Point(0, 0));
    EXPECT_FALSE(view_->isTouchMoved());

    touches()->injectDrag(Point(20, 70), Point(-200, 70), 3);
    // This drag ends inside the view but starts at x = 300, right of its edge at 240. The starting
    // point decides.
    touches()->injectDrag(Point(300, 70), Point(100, 70), 3);
    view_->setTouchEnabled(false);
    touches()->injectDrag(Point(140, 70), Point(40, 70), 3);
    // Covers all four drags: not even the small one inside the view was reported.
    EXPECT_TRUE(recorder_.offsets.empty());
}

TEST_F(ScrollViewTest, BouncingDragOvershootsThenSlidesBackAfterRelease) {
    touches()->touchBegan(0, Point(140, 70));
    touches()->touchMoved(0, Point(190, 70));
    // The finger moved 50 to the right and the content follows in full, past the upper bound of 0.
    EXPECT_EQ(view_->getContentOffset(), Point(50, 0));
    touches()->touchEnded(0, Point(190, 70));
    EXPECT_TRUE(view_->isAnimating());
    // The extra 0.05 seconds leaves room for the slide to end between two frames.
    Director::getInstance()->runFor(ScrollView::kAnimationDuration + 0.05f);
    EXPECT_EQ(view_->getContentOffset(), Point(0, 0));
    EXPECT_FALSE(view_->isAnimating());
}

TEST_F(ScrollViewTest, AnimatedOffsetReachesItsTargetAfterTheDuration) {
    view_->setContentOffset(Point(-100, -60), true);
    // An animated set moves nothing by itself; the offset changes only as frames run.
    EXPECT_EQ(view_->getContentOffset(), Point(0, 0));
    Director::getInstance()->runFrames(4);
    const Point halfway = view_->getContentOffset();
    EXPECT_LT(halfway.x, 0);
    EXPECT_GT(halfway.x, -100);
    Director::getInstance()->runFor(0.15f);
    EXPECT_EQ(view_->getContentOffset(), Point(-100, -60));
    // Steps along the way are reported too, not just the arrival.
    EXPECT_GE(recorder_.offsets.size(), 9u);
    EXPECT_EQ(recorder_.offsets.back(), Point(-100, -60));

    // Targets out of bounds stop at the bounds; a touch stops the slide.
    view_->setContentOffset(Point(-1000, 50), true);
    Director::getInstance()->runFor(0.3f);
    // Each coordinate is held on its own: -1000 stops at -400 and 50 stops at 0.
    EXPECT_EQ(view_->getContentOffset(), Point(-400, 0));
    view_->setContentOffsetInDuration(Point(0, 0), 1.0f);
    Director::getInstance()->runFor(0.1f);
    // Only a tenth of the one-second slide has run, so a slide that went on would change the
    // offset read next.
    touches()->touchBegan(0, Point(140, 70));
    const Point stopped = view_->getContentOffset();
    Director::getInstance()->runFor(0.5f);
    EXPECT_EQ(view_->getContentOffset(), stopped);
    touches()->touchEnded(0, Point(140, 70));
}

TEST_F(ScrollViewTest, EverySetOffsetIsReportedAndSmallContentRestsAtTheTopLeft) {
    // The offset is already (0, 0), yet setting it again is still reported.
    view_->setContentOffset(Point(0, 0));
    EXPECT_EQ(recorder_.offsets.size(), 1u);
    view_->setContainerSize(Size(100, 60));
    // Content 60 high in a view 100 high rests at y = 100 - 60 = 40, touching the top edge. Having
    // no room to scroll, it gets the same point as lower and upper bound.
    EXPECT_EQ(view_->getContentOffset(), Point(0, 40));
    EXPECT_EQ(view_->minContainerOffset(), Point(0, 40));
    EXPECT_EQ(view_->maxContainerOffset(), Point(0, 40));
    EXPECT_EQ(view_->getViewRect(), Rect(40, 20, 200, 100));
}

TEST_F(ScrollViewTest, UnswallowedTouchesAlsoReachTheContentHandlerBehind) {
    struct Taps : Layer {
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchEnded(Touch*) override { ++ended; }
        int ended = 0;
    };
    // Made by hand for lack of a create(); after autorelease the scene's reference keeps it alive.
    auto* taps = new Taps();
    taps->init();
    taps->autorelease();
    // Lower values are served first, so 1 places this layer after handlers at 0 or below.
    taps->setTouchPriority(1);
    taps->setTouchEnabled(true);
    scene_->addChild(taps);
    touches()->injectDrag(Point(140, 70), Point(100, 70), 2);
    EXPECT_EQ(view_->getContentOffset(), Point(-40, 0));
    // The same drag moved the view and was delivered here, so the view did not swallow it.
    EXPECT_EQ(taps->ended, 1);
}

TEST_F(ScrollViewTest, ContentIsCutToTheViewRectangleWhenDrawn) {
    // The layer fills the whole 600 x 400 content, much more than the view shows.
    view_->getContainer()->addChild(ColorLayer::create(Color4B(255, 0, 0, 255), 600, 400));
    RecordingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    Director::getInstance()->mainLoop(1.0f / 60);
    // The renderer is a local object, so it is taken off the director before it goes out of scope.
    Director::getInstance()->setRenderer(nullptr);

    const auto& records = renderer.records();
    // At least the clip's start, the fill and the clip's end.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().kind, DrawRecord::Kind::PushClip);
    EXPECT_EQ(records.front().worldRect, Rect(40, 20, 200, 100));
    EXPECT_EQ(records.back().kind, DrawRecord::Kind::PopClip);
    const auto fill = std::find_if(records.begin(), records.end(), [](const DrawRecord& r) {
        return r.kind == DrawRecord::Kind::ColorRect;
    });
    // Has to stop the test on failure, because the end iterator must not be dereferenced below.
    ASSERT_NE(fill, records.end());
    EXPECT_TRUE(fill->clipped);
}

TEST_F(ScrollViewTest, WheelMovesTheContentOverTheViewOnlyWhenEnabledAndBounded) {
    // One notch is worth 40. In a vertical view +1 takes y from -100 to -140; in a horizontal one
    // the sign is reversed, and -1 takes x from -100 to -140. Three notches from -280 would give
    // -400 but stop at -300, and the wheel still counts as used.
    struct Case {
        const char* what;
        ScrollView::Direction direction;
        bool wheelEnabled;
        Point start;
        Point at;
        float notches;
        bool used;
        Point expected;
    } cases[] = {
        {"away from the user shows higher content", ScrollView::Direction::Vertical, true,
         Point(0, -100), Point(100, 50), 1, true, Point(0, -140)},
        {"towards the user shows lower content", ScrollView::Direction::Vertical, true,
         Point(0, -100), Point(100, 50), -2, true, Point(0, -20)},
        {"stops at the bounds", ScrollView::Direction::Vertical, true, Point(0, -280),
         Point(100, 50), 3, true, Point(0, -300)},
        {"a horizontal view moves sideways", ScrollView::Direction::Horizontal, true,
         Point(-100, 0), Point(100, 50), -1, true, Point(-140, 0)},
        {"outside the view it is not used", ScrollView::Direction::Vertical, true, Point(0, -100),
         Point(10, 10), 1, false, Point(0, -100)},
        {"off by default", ScrollView::Direction::Vertical, false, Point(0, -100), Point(100, 50),
         1, false, Point(0, -100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view_->setDirection(c.direction);
        // Set in every round, as the view is shared and would keep the flag of the previous case.
        view_->setWheelEnabled(c.wheelEnabled);
        view_->setContentOffset(c.start);
        EXPECT_EQ(Director::getInstance()->dispatchWheel(c.at, c.notches), c.used);
        EXPECT_EQ(view_->getContentOffset(), c.expected);
    }
}

TEST_F(ScrollViewTest, WheelIsIgnoredWhileTouchesAreOffOrTheViewLeftTheStage) {
    view_->setDirection(ScrollView::Direction::Vertical);
    view_->setWheelEnabled(true);
    // Leaves room both ways, so a notch that got through would show in the final offset.
    view_->setContentOffset(Point(0, -100));
    view_->setTouchEnabled(false);
    EXPECT_FALSE(Director::getInstance()->dispatchWheel(Point(100, 50), 1));
    // Switched back on, so the next refusal can only come from the dispatcher's own switch.
    view_->setTouchEnabled(true);
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    EXPECT_FALSE(Director::getInstance()->dispatchWheel(Point(100, 50), 1));
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    // Removing the view drops its parent's reference; this one keeps it alive for the offset check
    // at the end.
    RefPtr<ScrollView> kept(view_);
    view_->removeFromParent();
    EXPECT_FALSE(Director::getInstance()->dispatchWheel(Point(100, 50), 1));
    EXPECT_EQ(view_->getContentOffset(), Point(0, -100));
}
