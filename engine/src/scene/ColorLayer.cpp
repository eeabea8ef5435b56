/*
 * Draws a layer as one rectangle of a single colour. The colour is not stored apart: initWithColor
 * splits it into the node's colour and opacity, and draw reads the displayed values, which already
 * carry what the parents pass down. The size is either the director's window size or one given by
 * the caller, and a layer made without a colour is fully transparent.
 */
#include "orv/scene/ColorLayer.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/render/Renderer.h"

namespace orv {

ColorLayer* ColorLayer::create() {
    return createAutoreleased(new (std::nothrow) ColorLayer(), &ColorLayer::init);
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    const Size& win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    return createAutoreleased(new (std::nothrow) ColorLayer(), &ColorLayer::initWithColor, color,
                              width, height);
}

bool ColorLayer::init() {
    const Size& win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Has to follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::changeWidth(float width) {
    setContentSize(Size(width, contentSize_.height));
}

void ColorLayer::changeHeight(float height) {
    setContentSize(Size(contentSize_.width, height));
}

void ColorLayer::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void ColorLayer::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!renderer)
        return;
    const Color4B fill(displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_);
    ColorRectDraw draw;
    draw.node = this;
    draw.transform = worldTransform;
    draw.size = contentSize_;
    // Equal corners make a flat fill; the gradient layer fills the same record with differing
    // ones.
    draw.bottomLeft = draw.bottomRight = draw.topLeft = draw.topRight = fill;
    draw.blend = blendFunc_;
    renderer->drawColorRect(draw);
}

}  // namespace orv
