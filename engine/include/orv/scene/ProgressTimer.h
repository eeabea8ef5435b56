#pragma once

#include "orv/actions/ProgressTarget.h"
#include "orv/render/DrawCommands.h"
#include "orv/scene/Node.h"

namespace orv {

class Sprite;

// Shows part of a sprite by a percentage: a radial sweep clockwise from
// twelve o'clock around the midpoint, or a bar growing from the midpoint
// along the axes the bar change rate enables ((1, 0) horizontal, (0, 1)
// vertical). The sprite is not a child: the timer draws it in its own box,
// which is the sprite's content size; the anchor is the centre by default.
// Retains the sprite.
// Invariants: the percentage lies in 0..100; the midpoint and the bar change
// rate lie in 0..1 on each axis.
class ProgressTimer : public Node, public ProgressTarget {
public:
    // Returns an autoreleased timer, or null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    virtual bool initWithSprite(Sprite* sprite);

    // Retains the sprite and releases the old one; resizes the timer.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // Clamped to 0..100; a value that is not a number counts as 0.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    // Clamped to 0..1 on each axis.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }
    // Radial sweeps run anticlockwise when set.
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    bool isReverseDirection() const { return reverseDirection_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* sprite_ = nullptr;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    bool reverseDirection_ = false;
};

}  // namespace orv
