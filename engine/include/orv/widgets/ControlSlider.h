#pragma once

#include <functional>

#include "orv/widgets/Control.h"

namespace orv {

// A horizontal slider: a thumb that a finger drags along a track, with a
// progress bar behind it up to the thumb.
// Invariants:
// - minimum < maximum, and minimum <= value <= maximum.
// - The value-changed callback and the ValueChanged actions run after every
//   change of the value (by code or by touch), and only when it changes.
// - The slider's content size is the background's; the value maps linearly
//   onto its width, minimum at the left edge.
// - A touch on the track (or on the thumb hanging over either end) moves the
//   thumb to the finger at once, then follows the finger until it lifts.
// Retains the background, progress and thumb as children.
class ControlSlider : public Control {
public:
    using ValueChangedCallback = std::function<void(ControlSlider* slider)>;

    // Returns an autoreleased slider with the range 0 to 1 at 0, or null when
    // a part is missing. The progress bar is stretched horizontally up to the
    // thumb.
    static ControlSlider* create(Node* background, Node* progress, Node* thumb);

    bool initWithParts(Node* background, Node* progress, Node* thumb);

    // Clamped into the range.
    void setValue(float value);
    float getValue() const { return value_; }
    // A minimum at or above the maximum pushes the maximum to minimum + 1 (and
    // the other way round); the value is clamped into the new range.
    void setMinimumValue(float minimum);
    float getMinimumValue() const { return minimum_; }
    void setMaximumValue(float maximum);
    float getMaximumValue() const { return maximum_; }

    void setValueChangedCallback(const ValueChangedCallback& callback) { callback_ = callback; }
    void setEnabled(bool enabled) override;

    Node* getBackground() const { return background_; }
    Node* getProgress() const { return progress_; }
    Node* getThumb() const { return thumb_; }
    bool isTracking() const { return tracking_; }

    bool isTouchInside(const Touch* touch) const override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    ControlSlider() = default;

private:
    float valueForTouch(const Touch* touch) const;
    void updateLayout();
    bool isTracked(const Touch* touch) const;

    Node* background_ = nullptr;
    Node* progress_ = nullptr;
    Node* thumb_ = nullptr;
    float value_ = 0;
    float minimum_ = 0;
    float maximum_ = 1;
    ValueChangedCallback callback_;
    bool tracking_ = false;
    int trackedTouchId_ = 0;
};

}  // namespace orv
