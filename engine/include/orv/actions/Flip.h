#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Instants that mirror a sprite. On a node that is not a sprite they report
// the mistake and do nothing.

// Sets whether the sprite is mirrored left to right.
class FlipX : public ActionInstant {
public:
    // Returns an autoreleased action.
    static FlipX* create(bool flip);
    void update(float t) override;
    FlipX* reverse() const override;
    FlipX* clone() const override;

protected:
    FlipX() = default;

private:
    bool flip_ = false;
};

// Sets whether the sprite is mirrored top to bottom.
class FlipY : public ActionInstant {
public:
    // Returns an autoreleased action.
    static FlipY* create(bool flip);
    void update(float t) override;
    FlipY* reverse() const override;
    FlipY* clone() const override;

protected:
    FlipY() = default;

private:
    bool flip_ = false;
};

}  // namespace orv
