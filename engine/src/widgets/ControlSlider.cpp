/*
 * Turns a horizontal drag into a value between a minimum and a maximum, and draws it with a
 * progress bar and a thumb. Touch handlers follow one finger at a time and pass its position
 * through valueForTouch() to setValue(), which clamps, redraws and then notifies. Changes to the
 * range go through setValue() as well, so the value stays inside it.
 */
#include "orv/widgets/ControlSlider.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"
#include "orv/input/Touch.h"

namespace orv {

ControlSlider* ControlSlider::create(Node* background, Node* progress, Node* thumb) {
    return createAutoreleased(new (std::nothrow) ControlSlider(), &ControlSlider::initWithParts,
                              background, progress, thumb);
}

bool ControlSlider::initWithParts(Node* background, Node* progress, Node* thumb) {
    if (!ORV_CHECK(background && progress && thumb,
                   "a slider needs a background, a progress bar and a thumb")) {
        return false;
    }
    if (!Control::init())
        return false;
    background_ = background;
    progress_ = progress;
    thumb_ = thumb;
    setContentSize(background->getContentSize());
    background->setAnchorPoint(Point(0.5f, 0.5f));
    // Anchored at its left edge, the bar grows to the right when updateLayout() scales it.
    progress->setAnchorPoint(Point(0, 0.5f));
    thumb->setAnchorPoint(Point(0.5f, 0.5f));
    addChild(background, 0);
    addChild(progress, 1);
    addChild(thumb, 2);
    updateLayout();
    return true;
}

void ControlSlider::updateLayout() {
    const Size size = getContentSize();
    // Needs maximum_ above minimum_, which both range setters maintain. With a range of 0 to 10, a
    // value of 2.5 and a width of 200, the fraction is 0.25: the thumb sits at x 50, and a bar 100
    // wide gets scale 0.5.
    const float fraction = (value_ - minimum_) / (maximum_ - minimum_);
    background_->setPosition(Point(size.width / 2, size.height / 2));
    progress_->setPosition(Point(0, size.height / 2));
    const float progressWidth = progress_->getContentSize().width;
    if (progressWidth > 0)
        progress_->setScaleX(fraction * size.width / progressWidth);
    thumb_->setPosition(Point(fraction * size.width, size.height / 2));
}

void ControlSlider::setValue(float value) {
    const float clamped = std::clamp(value, minimum_, maximum_);
    // An unchanged value ends here, so neither the callback nor the actions run.
    if (clamped == value_)
        return;
    value_ = clamped;
    updateLayout();
    RefPtr<ControlSlider> keepAlive(this);
    if (callback_) {
        // The local copy stays intact if the callback replaces callback_ while it runs.
        ValueChangedCallback callback = callback_;
        callback(this);
    }
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlSlider::setMinimumValue(float minimum) {
    minimum_ = minimum;
    // Keeps the range from being empty: a minimum of 5 against a maximum of 3 moves the maximum to
    // 6.
    if (minimum_ >= maximum_)
        maximum_ = minimum_ + 1;
    setValue(value_);
    // setValue() skips the layout when the value is unchanged, yet the new range has moved its
    // fraction.
    updateLayout();
}

void ControlSlider::setMaximumValue(float maximum) {
    maximum_ = maximum;
    if (maximum_ <= minimum_)
        minimum_ = maximum_ - 1;
    setValue(value_);
    updateLayout();
}

void ControlSlider::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    // Drops the drag, so later moves and the release of that finger are ignored and send no event.
    if (!enabled)
        tracking_ = false;
}

// --- touches -----------------------------------------------------------------

bool ControlSlider::isTouchInside(const Touch* touch) const {
    const Point point =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    Rect box = boundingBox();
    // The thumb hangs half its width over either end and can be caught there.
    const float thumbWidth = thumb_->getContentSize().width * thumb_->getScaleX();
    // A box from 100 to 300 with a thumb 20 wide accepts touches from 90 to 310.
    box.origin.x -= thumbWidth / 2;
    box.size.width += thumbWidth;
    return box.containsPoint(point);
}

float ControlSlider::valueForTouch(const Touch* touch) const {
    const float width = getContentSize().width;
    if (width <= 0)
        return minimum_;
    const float x = convertToNodeSpace(touch->getLocation()).x;
    // Touches beyond an end, such as on the overhanging thumb, count as that end. At x 150 of 200
    // in a range of 0 to 10 the value is 7.5.
    const float fraction = std::clamp(x / width, 0.0f, 1.0f);
    return minimum_ + fraction * (maximum_ - minimum_);
}

bool ControlSlider::isTracked(const Touch* touch) const {
    return tracking_ && touch->getId() == trackedTouchId_;
}

bool ControlSlider::onTouchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked.
    if (tracking_ || !canTakeTouches() || !isTouchInside(touch))
        return false;
    tracking_ = true;
    trackedTouchId_ = touch->getId();
    sendActionsForControlEvents(ControlEvent::TouchDown);
    setValue(valueForTouch(touch));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch) {
    if (isTracked(touch))
        setValue(valueForTouch(touch));
}

void ControlSlider::onTouchEnded(Touch* touch) {
    if (!isTracked(touch))
        return;
    // Applies the final position before the release event, so its actions read the finished value.
    setValue(valueForTouch(touch));
    tracking_ = false;
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside
                                                     : ControlEvent::TouchUpOutside);
}

void ControlSlider::onTouchCancelled(Touch* touch) {
    if (!isTracked(touch))
        return;
    tracking_ = false;
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

void ControlSlider::onExit() {
    // A drag left marked as active would make onTouchBegan() refuse every touch after the slider
    // returns.
    tracking_ = false;
    Control::onExit();
}

}  // namespace orv
