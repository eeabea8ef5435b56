/*
 * Shows a window onto a larger container node, which is moved by dragging, by the mouse wheel or
 * by a timed slide. The scroll offset is simply the container's position, and applyOffset both
 * sets it and reports it through didScroll. Changes to the view, container or zoom pull the offset
 * back into range, while a drag may pass the limits if bouncing is on and slides back when it
 * ends. Only one drag is tracked at a time, and a new touch or wheel step stops a running slide.
 */
#include "orv/widgets/ScrollView.h"

#include "orv/base/CreateAutoreleased.h"
#include "orv/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/widgets/ScrollViewDelegate.h"
#include "widgets/StageVisibility.h"

namespace orv {

namespace {
const char* const kAnimationKey = "scrollViewOffsetAnimation";
}

ScrollView* ScrollView::create() {
    return create(Size(200, 200));
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleased(new (std::nothrow) ScrollView(), &ScrollView::initWithViewSize,
                              viewSize, container);
}

bool ScrollView::init() {
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init())
        return false;
    setSwallowsTouches(false);
    Layer::setTouchEnabled(true);
    if (!container)
        container = Node::create();
    if (!container)
        return false;
    // The container goes in before the view size, because the size decides the allowed offsets and
    // setViewSize can then fit the container to them.
    setContainer(container);
    setViewSize(viewSize);
    return true;
}

// --- geometry ----------------------------------------------------------------

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    setContentSize(size);
    relocateContainer();
}

void ScrollView::setContainer(Node* container) {
    if (!ORV_CHECK(container != nullptr, "a scroll view needs a container"))
        return;
    if (container == container_)
        return;
    // A slide still running was aimed at the old content's limits and would go on to move the new
    // container.
    stopAnimation();
    container->setAnchorPoint(Point(0, 0));
    container->setPosition(Point(0, 0));
    addChild(container);
    if (container_)
        removeChild(container_, true);
    container_ = container;
    relocateContainer();
}

void ScrollView::setContainerSize(const Size& size) {
    container_->setContentSize(size);
    relocateContainer();
}

Size ScrollView::getContainerSize() const {
    return container_->getContentSize();
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible())
        return;
    const bool clip = clippingToBounds_ && renderer;
    if (clip) {
        // The clip rectangle is pushed in world space, so this node's own transform is combined
        // with the parent's. Each push must be matched by the popClip after the children are
        // drawn.
        const AffineTransform world = nodeToParentTransform().concat(parentTransform);
        renderer->pushClip(world.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
    }
    Layer::visit(renderer, parentTransform);
    if (clip)
        renderer->popClip();
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

Point ScrollView::minContainerOffset() const {
    // Offsets are in view units, so the content size is scaled first. A 200 by 200 view over 500
    // by 600 content gives (-300, -400). Content only 100 by 100 gives (0, 100), which puts its
    // top edge at the top of the view.
    const Size size = getContainerSize();
    return {std::min(viewSize_.width - size.width * container_->getScaleX(), 0.0f),
            viewSize_.height - size.height * container_->getScaleY()};
}

float ScrollView::maxOffsetY() const {
    // Content shorter than the view keeps its top edge at the view's top.
    return std::max(minContainerOffset().y, 0.0f);
}

Point ScrollView::clampOffset(const Point& offset) const {
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    // std::clamp requires low not to exceed high, so a change to either bound must keep that order
    // on both axes.
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

void ScrollView::setZoomScale(float scale) {
    if (!ORV_CHECK(scale > 0, "zoom scale must be positive"))
        return;
    // Only the container is scaled, not the view. The new scale changes the offset limits, so the
    // offset is corrected before the delegate hears of the zoom.
    container_->setScale(scale);
    relocateContainer();
    if (delegate_)
        delegate_->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const {
    return container_->getScale();
}

// --- offset ------------------------------------------------------------------

Point ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // Otherwise the slide's next frame would overwrite the offset set here.
    stopAnimation();
    applyOffset(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
    // A zero duration would become a divisor in the per-frame function. Passing false also ends
    // the mutual calls between this method and setContentOffset.
    if (duration <= 0) {
        setContentOffset(offset, false);
        return;
    }
    stopAnimation();
    animating_ = true;
    animationFrom_ = getContentOffset();
    // The target is clamped once, at the start. From 0 to -100 over 0.5 seconds, 0.125 seconds in
    // gives t = 0.25 and an offset of -25.
    animationTo_ = clampOffset(offset);
    animationElapsed_ = 0;
    animationDuration_ = duration;
    // A per-frame function rather than an action, so scrolling needs nothing
    // beyond the scheduler.
    schedule(
        [this](float dt) {
            animationElapsed_ += dt;
            const float t = std::min(1.0f, animationElapsed_ / animationDuration_);
            const Point target = animationTo_;
            const bool done = t >= 1.0f;
            // Stopped before the last offset is applied, because applying it calls the delegate,
            // which may start a new slide that a later stop would cancel.
            if (done)
                stopAnimation();
            applyOffset(done ? target : animationFrom_ + (target - animationFrom_) * t);
        },
        kAnimationKey);
}

void ScrollView::stopAnimation() {
    if (!animating_)
        return;
    animating_ = false;
    unschedule(kAnimationKey);
}

void ScrollView::applyOffset(const Point& offset) {
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::relocateContainer() {
    if (!container_)
        return;
    const Point offset = getContentOffset();
    const Point inBounds = clampOffset(offset);
    // An offset already in range triggers no scroll notification.
    if (inBounds != offset)
        applyOffset(inBounds);
}

void ScrollView::didScroll() {
    if (delegate_)
        delegate_->scrollViewDidScroll(this);
}

// --- touches -----------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled) {
    if (!enabled)
        endDrag();
    Layer::setTouchEnabled(enabled);
}

bool ScrollView::isTrackingTouch(const Touch* touch) const {
    return dragging_ && touch->getId() == trackedTouchId_;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (dragging_ || !isRunning() || !isShownWithAncestors(this))
        return false;
    const Point point = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(point))
        return false;
    // A touch catches a moving slide where it is. If that leaves the content out of range, endDrag
    // starts the slide back again, even when the finger never moved.
    stopAnimation();
    dragging_ = true;
    touchMoved_ = false;
    trackedTouchId_ = touch->getId();
    touchStart_ = point;
    offsetAtTouchStart_ = getContentOffset();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isTrackingTouch(touch))
        return;
    // Measured in the view's own space, since the container's space moves along with the content
    // being dragged.
    Point travel = convertToNodeSpace(touch->getLocation()) - touchStart_;
    // The locked axis is cleared before the slop test, so sideways movement over a vertical view
    // never counts as a drag.
    if (direction_ == Direction::Horizontal)
        travel.y = 0;
    if (direction_ == Direction::Vertical)
        travel.x = 0;
    if (!touchMoved_ && travel.length() <= kTouchSlop)
        return;
    touchMoved_ = true;
    // Computed from the start of the touch rather than the last move, so no error builds up. A
    // start offset of (0, -100) and travel of (0, 30) give (0, -70).
    Point offset = offsetAtTouchStart_ + travel;
    if (!bounceable_)
        offset = clampOffset(offset);
    if (offset != getContentOffset())
        applyOffset(offset);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (isTrackingTouch(touch))
        endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (isTrackingTouch(touch))
        endDrag();
}

void ScrollView::endDrag() {
    if (!dragging_)
        return;
    dragging_ = false;
    const Point offset = getContentOffset();
    const Point inBounds = clampOffset(offset);
    // Only a drag that ended out of range needs the slide back; otherwise the content stays where
    // it was let go.
    if (inBounds != offset)
        setContentOffsetInDuration(inBounds, kAnimationDuration);
}

void ScrollView::setWheelEnabled(bool enabled) {
    wheelEnabled_ = enabled;
    // Off the stage only the flag is stored, and onEnter registers the view later.
    if (!isRunning())
        return;
    if (enabled)
        Director::getInstance()->addWheelDelegate(this);
    else
        Director::getInstance()->removeWheelDelegate(this);
}

bool ScrollView::wheelScrolled(const Point& at, float notches) {
    if (!wheelEnabled_ || dragging_ || !isTouchEnabled() || !isRunning() ||
        !isShownWithAncestors(this))
        return false;
    const Point point = convertToNodeSpace(at);
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(point))
        return false;
    stopAnimation();
    const float distance = notches * kWheelStep;
    // The axes have opposite signs: two positive notches add two steps to x, or take two steps
    // from y. Unlike a drag, the result is always clamped, so the wheel never bounces.
    Point offset = getContentOffset();
    if (direction_ == Direction::Horizontal)
        offset.x += distance;
    else
        offset.y -= distance;
    applyOffset(clampOffset(offset));
    return true;
}

void ScrollView::onEnter() {
    Layer::onEnter();
    if (wheelEnabled_)
        Director::getInstance()->addWheelDelegate(this);
}

void ScrollView::onExit() {
    Director::getInstance()->removeWheelDelegate(this);
    // Must come before the check below, as ending a drag out of range starts the very slide that
    // is then settled.
    endDrag();
    // Off the stage nothing would finish a slide back: settle at once.
    if (animating_)
        setContentOffset(animationTo_, false);
    Layer::onExit();
}

}  // namespace orv
