/*
 * Sets a sprite's horizontal or vertical flip flag in one go, ignoring the progress passed to
 * update(). Both classes find their sprite through the same helper.
 */
#include "orv/actions/Flip.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/scene/Sprite.h"

namespace orv {

namespace {
// Returns null for a missing target without complaint, but asserts when a target exists and is not
// a Sprite. Callers must still test the result.
Sprite* spriteOf(Node* target) {
    if (!target)
        return nullptr;
    auto* sprite = dynamic_cast<Sprite*>(target);
    ORV_ASSERT(sprite != nullptr, "flipping a node that is not a sprite");
    return sprite;
}
}  // namespace

FlipX* FlipX::create(bool flip) {
    return createAutoreleased(new (std::nothrow) FlipX(), [&](FlipX* action) {
        action->flip_ = flip;
        return true;
    });
}

void FlipX::update(float) {
    if (Sprite* sprite = spriteOf(target_))
        sprite->setFlipX(flip_);
}

// Sets the opposite flag; it does not restore what the sprite had before.
FlipX* FlipX::reverse() const {
    return create(!flip_);
}

FlipX* FlipX::clone() const {
    return create(flip_);
}

FlipY* FlipY::create(bool flip) {
    return createAutoreleased(new (std::nothrow) FlipY(), [&](FlipY* action) {
        action->flip_ = flip;
        return true;
    });
}

void FlipY::update(float) {
    if (Sprite* sprite = spriteOf(target_))
        sprite->setFlipY(flip_);
}

FlipY* FlipY::reverse() const {
    return create(!flip_);
}

FlipY* FlipY::clone() const {
    return create(flip_);
}

}  // namespace orv
