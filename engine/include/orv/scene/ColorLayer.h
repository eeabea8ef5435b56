#pragma once

#include "orv/base/Color.h"
#include "orv/scene/Layer.h"

namespace orv {

// A layer filled with one colour: its displayed colour at its displayed
// opacity, over its content size (the screen unless given).
// Invariant: getColor() and getOpacity() are the fill; there is no separate
// colour state.
class ColorLayer : public Layer {
public:
    // Each returns an autoreleased layer. The default is transparent black.
    static ColorLayer* create();
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    ColorLayer() = default;
    BlendFunc blendFunc_ = BlendFunc::normal();
};

}  // namespace orv
