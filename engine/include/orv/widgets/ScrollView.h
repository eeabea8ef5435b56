#pragma once

#include "orv/input/WheelDelegate.h"
#include "orv/scene/Layer.h"

namespace orv {

class ScrollViewDelegate;

// A window of `viewSize` onto a larger container node that a finger drags.
// The content offset is the container's position: (0, 0) shows its
// bottom-left corner, negative offsets show further right and up.
// Invariants:
// - Outside a bouncing drag the offset stays within [minContainerOffset(),
//   maxContainerOffset()]. Content narrower than the view rests at its left
//   edge, content shorter than the view at its top edge.
// - Only touches that begin inside the view's rectangle are claimed, one at a
//   time, and only while touches are enabled and the view is shown. By
//   default they are not swallowed, so handlers after the view (the taps on
//   the content) see them too.
// - A finger must move more than kTouchSlop points before the content moves;
//   from then on the content follows the finger along the scroll directions.
// - With the wheel enabled, a wheel turn over the view moves the content
//   kWheelStep points per notch (bounded, never bouncing), while the view is
//   on the stage, shown and touch-enabled, and no finger drags it.
// Retains the container as a child. Does not retain the delegate.
class ScrollView : public Layer, public WheelDelegate {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr float kAnimationDuration = 0.15f;
    static constexpr float kTouchSlop = 7;
    static constexpr float kWheelStep = 40;

    // Each returns an autoreleased scroll view. Without a container an empty
    // node is made.
    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    // Also the scroll view's own content size; the offset is brought into the
    // new bounds.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    // Retains the new container and removes the old one; the new one starts
    // at offset (0, 0), brought into bounds.
    void setContainer(Node* container);
    // The container's content size; the offset is brought into the new bounds.
    void setContainerSize(const Size& size);
    Size getContainerSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // With bounce on (the default) a drag may pull the content past its
    // bounds, and it slides back when the finger lifts; with bounce off the
    // content stops at its bounds.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // Asks the renderer to clip drawing to the view's rectangle (on by
    // default).
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    // The view's rectangle in world space, for clipping.
    Rect getViewRect() const;

    // Brought into bounds. Animated, the offset moves there in a straight line
    // over kAnimationDuration. Either way the delegate hears of it.
    void setContentOffset(const Point& offset, bool animated = false);
    // The same over `duration` seconds; 0 or less sets it at once.
    void setContentOffsetInDuration(const Point& offset, float duration);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const { return {0, maxOffsetY()}; }
    bool isAnimating() const { return animating_; }

    // Scales the container; the offset is brought into the new bounds.
    void setZoomScale(float scale);
    float getZoomScale() const;

    // Does not retain the delegate.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Hides Layer::setTouchEnabled: switching touches off also ends a drag in
    // progress, whose end will no longer arrive. The view's own touch switch.
    void setTouchEnabled(bool enabled);
    // A claimed touch is down on the view.
    bool isDragging() const { return dragging_; }
    // The current (or last) touch has moved the content.
    bool isTouchMoved() const { return touchMoved_; }

    // Off by default. Registers with the director's wheel delegates while on
    // the stage.
    void setWheelEnabled(bool enabled);
    bool isWheelEnabled() const { return wheelEnabled_; }
    // A turn away from the user shows the content further up (or left, for
    // a horizontal view).
    bool wheelScrolled(const Point& at, float notches) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    // Cuts the content to the view rectangle when clipping to bounds.
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ScrollView() = default;
    // Called after every offset change; tells the delegate.
    virtual void didScroll();
    bool isTrackingTouch(const Touch* touch) const;
    // Moves the container without bounds or animation, then didScroll().
    void applyOffset(const Point& offset);
    Point clampOffset(const Point& offset) const;
    // Brings the offset into bounds, telling the delegate only when it moves.
    void relocateContainer();

private:
    float maxOffsetY() const;
    void stopAnimation();
    void endDrag();

    Node* container_ = nullptr;
    ScrollViewDelegate* delegate_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    bool wheelEnabled_ = false;

    bool dragging_ = false;
    bool touchMoved_ = false;
    int trackedTouchId_ = 0;
    Point touchStart_;
    Point offsetAtTouchStart_;

    bool animating_ = false;
    Point animationFrom_;
    Point animationTo_;
    float animationElapsed_ = 0;
    float animationDuration_ = 0;
};

}  // namespace orv
