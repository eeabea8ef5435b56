/*
 * Draws a rectangle whose colour runs from a start to an end colour along a direction.
 * initWithColor stores the two ends, and each draw has colorAtCorner work out the four corner
 * colours for the renderer. Each end has its own opacity, which is mixed first and then scaled by
 * the layer's displayed opacity, so fading the layer fades both ends together.
 */
#include "orv/scene/GradientLayer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/render/Renderer.h"

namespace orv {

namespace {

// The difference is taken as int, so a falling channel works too: 200 to 100 at t = 0.25 gives
// 175. t has to stay within 0 to 1 for the result to fit a byte.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

}  // namespace

GradientLayer* GradientLayer::create() {
    return createAutoreleased(new (std::nothrow) GradientLayer(), &GradientLayer::init);
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end) {
    // With y up, this direction runs from the top edge to the bottom edge.
    return create(start, end, Point(0, -1));
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end,
                                     const Point& vector) {
    // initWithColor is overloaded (the plain colour one is kept visible), so
    // name the gradient one through a lambda.
    return createAutoreleased(new (std::nothrow) GradientLayer(), [&](GradientLayer* layer) {
        return layer->initWithColor(start, end, vector);
    });
}

bool GradientLayer::init() {
    return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255), Point(0, -1));
}

bool GradientLayer::initWithColor(const Color4B& start, const Color4B& end, const Point& vector) {
    const Size& win = Director::getInstance()->getWinSize();
    // The layer itself stays opaque: its opacity scales the two ends.
    if (!ColorLayer::initWithColor(Color4B(start.r, start.g, start.b, 255), win.width, win.height))
        return false;
    startColor_ = Color3B(start.r, start.g, start.b);
    endColor_ = Color3B(end.r, end.g, end.b);
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    setVector(vector);
    return true;
}

// A zero vector has no direction, and colorAtCorner would divide by its length, so the previous
// direction is kept.
void GradientLayer::setVector(const Point& vector) {
    if (vector.x == 0 && vector.y == 0)
        return;
    vector_ = vector;
}

Color4B GradientLayer::colorAtCorner(float x, float y) const {
    // Project the corners on the direction; the lowest projection is the
    // start, the highest the end.
    const float length = vector_.length();
    const float ux = vector_.x / length;
    const float uy = vector_.y / length;
    // For the direction (0, -1), low is -1 and high is 0. The top corners project to -1 and get t
    // = 0, the bottom ones project to 0 and get t = 1.
    const float low = std::min(0.0f, ux) + std::min(0.0f, uy);
    const float high = std::max(0.0f, ux) + std::max(0.0f, uy);
    const float t = high > low ? ((x * ux + y * uy) - low) / (high - low) : 0;
    const std::uint8_t alpha = mix(startOpacity_, endOpacity_, t);
    return Color4B(mix(startColor_.r, endColor_.r, t), mix(startColor_.g, endColor_.g, t),
                   mix(startColor_.b, endColor_.b, t),
                   static_cast<std::uint8_t>(alpha * displayedOpacity_ / 255));
}

void GradientLayer::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!renderer)
        return;
    ColorRectDraw draw;
    draw.node = this;
    draw.transform = worldTransform;
    draw.size = contentSize_;
    draw.bottomLeft = colorAtCorner(0, 0);
    draw.bottomRight = colorAtCorner(1, 0);
    draw.topLeft = colorAtCorner(0, 1);
    draw.topRight = colorAtCorner(1, 1);
    draw.blend = blendFunc_;
    renderer->drawColorRect(draw);
}

}  // namespace orv
