#pragma once

#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {

// Draws its children only inside a rectangular window given in its own space
// (the content rectangle until a region is set). The node draws nothing
// itself.
// Invariants:
// - Every child's drawing lies between one pushClip and its popClip.
// - The window on screen is the axis-aligned bounds of the region carried to
//   world space, so a rotated clipping node cuts to the box around its
//   region.
class ClippingNode : public Node {
public:
    // Each returns an autoreleased node.
    static ClippingNode* create();
    static ClippingNode* create(const Rect& region);

    // A region with no area hides every child.
    void setClippingRegion(const Rect& region);
    Rect getClippingRegion() const;
    bool hasClippingRegion() const { return hasRegion_; }
    // The window in world space, as the renderer is given it.
    Rect worldClippingRect() const;
    // Whether a world point lies in the window, for hit tests of children
    // that the window cuts. Only this node's window counts.
    bool isPointInsideClip(const Point& worldPoint) const;

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ClippingNode() = default;

private:
    Rect region_;
    bool hasRegion_ = false;
};

}  // namespace orv
