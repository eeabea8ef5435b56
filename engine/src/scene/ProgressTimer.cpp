/*
 * Shows a sprite as a progress display by packing its draw data, the percentage and the shape
 * settings into one request for the renderer. Setters force values into range before storing them,
 * so draw passes them on unchecked. The timer holds its own reference to the sprite and draws it
 * under its own transform, colour and opacity.
 */
#include "orv/scene/ProgressTimer.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/render/Renderer.h"
#include "orv/scene/Sprite.h"

namespace orv {

namespace {

// Not-a-number fails every comparison, so it lands on the low end.
float clampOrLow(float value, float low, float high) {
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

Point clampUnit(const Point& p) {
    return Point(clampOrLow(p.x, 0, 1), clampOrLow(p.y, 0, 1));
}

std::uint8_t scale(std::uint8_t a, std::uint8_t b) {
    // Treats 255 as one: 200 by 128 gives 100, rounded down, and 255 leaves the other value
    // unchanged.
    return static_cast<std::uint8_t>(a * b / 255);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!ORV_CHECK(sprite != nullptr, "creating a progress timer without a sprite"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) ProgressTimer(), &ProgressTimer::initWithSprite,
                              sprite);
}

ProgressTimer::~ProgressTimer() {
    // Balances the retain in setSprite.
    ORV_SAFE_RELEASE(sprite_);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!ORV_CHECK(sprite != nullptr, "initialising a progress timer without a sprite"))
        return false;
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!ORV_CHECK(sprite != nullptr, "giving a progress timer a null sprite"))
        return;
    // Retaining before releasing matters when the same sprite is set again, as releasing first
    // could destroy it.
    sprite->retain();
    ORV_SAFE_RELEASE(sprite_);
    sprite_ = sprite;
    // The size is taken once, here; later changes to the sprite's size are not followed.
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    // 150 is stored as 100, and -5 or not-a-number as 0.
    percentage_ = clampOrLow(percentage, 0, 100);
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    midpoint_ = clampUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    barChangeRate_ = clampUnit(rate);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!renderer || !sprite_)
        return;
    ProgressDraw draw;
    draw.node = this;
    draw.sprite = sprite_->spriteDraw(worldTransform);
    // The request names the timer, not the sprite, as the node being drawn.
    draw.sprite.node = this;
    const Color3B& tint = sprite_->getColor();
    draw.sprite.color = Color3B(scale(tint.r, displayedColor_.r), scale(tint.g, displayedColor_.g),
                                scale(tint.b, displayedColor_.b));
    draw.sprite.opacity = scale(sprite_->getOpacity(), displayedOpacity_);
    draw.type = type_;
    draw.percentage = percentage_;
    draw.midpoint = midpoint_;
    draw.barChangeRate = barChangeRate_;
    draw.reverseDirection = reverseDirection_;
    renderer->drawProgress(draw);
}

}  // namespace orv
