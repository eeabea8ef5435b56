#pragma once

#include "orv/base/Color.h"
#include "orv/scene/ColorLayer.h"

namespace orv {

// A layer whose fill runs from a start colour and opacity to an end colour and
// opacity along a direction: the start lies on the side the vector comes
// from, the end on the side it points to. The default vector (0, -1) runs
// from the top down. The layer's own opacity scales both ends.
class GradientLayer : public ColorLayer {
public:
    // Each returns an autoreleased layer over the screen.
    static GradientLayer* create();
    static GradientLayer* create(const Color4B& start, const Color4B& end);
    static GradientLayer* create(const Color4B& start, const Color4B& end, const Point& vector);

    bool init() override;
    using ColorLayer::initWithColor;
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Point& vector);

    void setStartColor(const Color3B& color) { startColor_ = color; }
    const Color3B& getStartColor() const { return startColor_; }
    void setEndColor(const Color3B& color) { endColor_ = color; }
    const Color3B& getEndColor() const { return endColor_; }
    void setStartOpacity(std::uint8_t opacity) { startOpacity_ = opacity; }
    std::uint8_t getStartOpacity() const { return startOpacity_; }
    void setEndOpacity(std::uint8_t opacity) { endOpacity_ = opacity; }
    std::uint8_t getEndOpacity() const { return endOpacity_; }
    // A zero vector keeps the previous direction.
    void setVector(const Point& vector);
    const Point& getVector() const { return vector_; }

    // The fill at a corner: (0, 0) bottom left, (1, 1) top right.
    Color4B colorAtCorner(float x, float y) const;

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    GradientLayer() = default;

private:
    Color3B startColor_ = Color3B::black();
    Color3B endColor_ = Color3B::black();
    std::uint8_t startOpacity_ = 255;
    std::uint8_t endOpacity_ = 255;
    Point vector_{0, -1};
};

}  // namespace orv
