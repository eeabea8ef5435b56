/*
 * Checks a slider's value handling from both sides: set in code and dragged by touch. The fixture
 * stages one slider and records the value at each change callback, so a test can compare what the
 * slider holds with how often it reported. Tests that count reports depend on the values set
 * before, because setting the same value again is silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/StageTest.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/ControlSlider.h"

using namespace orv;

namespace {

// A 200 x 20 slider centred on (240, 160): its track runs from x 140 to 340.
class SliderTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        scene_ = Scene::create();
        slider_ = ControlSlider::create(box(200, 20), box(200, 20), box(20, 30));
        slider_->setPosition(Point(240, 160));
        slider_->setValueChangedCallback(
            [this](ControlSlider* slider) { changes_.push_back(slider->getValue()); });
        scene_->addChild(slider_);
        stage(scene_);
    }

    ControlSlider* slider_ = nullptr;
    std::vector<float> changes_;
};

}  // namespace

TEST_F(SliderTest, SetValueClampsAndFiresOnlyOnChange) {
    // The rows run in order on one slider, so whether a row fires depends on the value the row
    // before left. 2.0 clamps to 1.0, which 1.1 had already reached, so it fires nothing.
    struct Case {
        float set;
        float value;
        bool fires;
    } cases[] = {
        {0.5f, 0.5f, true},  {0.5f, 0.5f, false}, {1.1f, 1.0f, true},
        {2.0f, 1.0f, false}, {-0.1f, 0.0f, true},
    };
    for (const Case& c : cases) {
        changes_.clear();
        slider_->setValue(c.set);
        EXPECT_FLOAT_EQ(slider_->getValue(), c.value) << c.set;
        EXPECT_EQ(changes_.size(), c.fires ? 1u : 0u) << c.set;
    }
    slider_->setValue(0.25f);
    // A quarter of the 200-wide track is 50, measured from the slider's own left edge.
    EXPECT_FLOAT_EQ(slider_->getThumb()->getPositionX(), 50);
    EXPECT_FLOAT_EQ(slider_->getProgress()->getScaleX(), 0.25f);
}

TEST_F(SliderTest, RangeStaysOrderedAndHoldsTheValue) {
    slider_->setValue(0.8f);
    slider_->setMaximumValue(0.5f);
    EXPECT_FLOAT_EQ(slider_->getValue(), 0.5f);
    // A minimum above the maximum of 0.5 pushes the maximum to one above it, 4, and lifts the
    // value to 3.
    slider_->setMinimumValue(3);
    EXPECT_FLOAT_EQ(slider_->getMaximumValue(), 4);
    EXPECT_FLOAT_EQ(slider_->getValue(), 3);
}

TEST_F(SliderTest, TouchDragsTheThumbAndSendsValueChangedEvents) {
    struct Listener : Ref {
        void changed(Ref*, ControlEvent event) { events.push_back(event); }
        std::vector<ControlEvent> events;
    } listener;
    slider_->addTargetWithActionForControlEvents(&listener, orv_control_selector(Listener::changed),
                                                 ControlEvent::ValueChanged);
    slider_->setTouchPriority(-138);
    EXPECT_EQ(touches()->getPriority(slider_), -138);

    // (190 - 140) / 200 gives 0.25.
    touches()->touchBegan(0, Point(190, 160));
    touches()->touchMoved(0, Point(340, 200));
    // Past the right end the value stays clamped at 1, so this move adds no third change.
    touches()->touchMoved(0, Point(420, 200));
    touches()->touchEnded(0, Point(420, 200));
    EXPECT_EQ(changes_, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(listener.events.size(), 2u);
    EXPECT_FLOAT_EQ(slider_->getThumb()->getPositionX(), 200);

    // The thumb hanging over the left end can be caught; beyond it nothing is.
    touches()->injectTap(Point(132, 160));
    EXPECT_FLOAT_EQ(slider_->getValue(), 0);
    touches()->injectTap(Point(100, 160));
    slider_->setEnabled(false);
    // Enabled, this tap would set 0.5 and add a fourth change.
    touches()->injectTap(Point(240, 160));
    EXPECT_EQ(changes_.size(), 3u);
}
