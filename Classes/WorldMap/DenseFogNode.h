#pragma once

#include "orv/base/Geometry.h"
#include "orv/scene/Layer.h"

namespace orv {
class ColorLayer;
class GradientLayer;
}  // namespace orv

// The dark over the part of the map not yet explored: a solid black layer
// from the map's bottom up to a gradient half a screen high that fades out
// toward the last open level.
// Invariants:
// - Both layers stay hidden until the first updateDenseFog().
// - The solid layer's top edge is the gradient's bottom edge; its height is
//   never below 0.
class DenseFogNode : public orv::Layer {
public:
    static constexpr int kFogAlpha = 200;

    // Returns an autoreleased object.
    static DenseFogNode* create();
    bool init() override;

    // Shows the fog with the gradient's bottom edge half a screen (and the
    // fog offset) below `point`, in map pixels. `mapHeight` is the map's
    // whole height.
    void updateDenseFog(const orv::Point& point, float mapHeight);

    float getFogOffsetY() const { return fogOffsetY_; }
    void setFogOffsetY(float offset) { fogOffsetY_ = offset; }
    orv::ColorLayer* getSolidLayer() const { return solid_; }
    orv::GradientLayer* getGradientLayer() const { return gradient_; }

protected:
    DenseFogNode() = default;

private:
    float fogOffsetY_ = 0;
    orv::ColorLayer* solid_ = nullptr;
    orv::GradientLayer* gradient_ = nullptr;
};
