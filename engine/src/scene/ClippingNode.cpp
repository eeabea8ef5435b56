/*
 * Limits the drawing of a node and its children to a rectangle given in the node's own space.
 * Until a region is set, it follows the content size. visit pushes the region's world rectangle on
 * the renderer, runs the ordinary node visit and pops it again.
 */
#include "orv/scene/ClippingNode.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/render/Renderer.h"

namespace orv {

ClippingNode* ClippingNode::create() {
    return createAutoreleased(new (std::nothrow) ClippingNode(), &ClippingNode::init);
}

ClippingNode* ClippingNode::create(const Rect& region) {
    ClippingNode* node = create();
    if (node)
        node->setClippingRegion(region);
    return node;
}

void ClippingNode::setClippingRegion(const Rect& region) {
    region_ = region;
    hasRegion_ = true;
}

Rect ClippingNode::getClippingRegion() const {
    return hasRegion_ ? region_ : Rect(Point(), contentSize_);
}

Rect ClippingNode::worldClippingRect() const {
    return nodeToWorldTransform().apply(getClippingRegion());
}

bool ClippingNode::isPointInsideClip(const Point& worldPoint) const {
    const Rect region = getClippingRegion();
    // An empty region has no inside, not even on its edge.
    if (region.size.width <= 0 || region.size.height <= 0)
        return false;
    return region.containsPoint(convertToNodeSpace(worldPoint));
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible())
        return;
    const AffineTransform world = nodeToParentTransform().concat(parentTransform);
    const Rect window = world.apply(getClippingRegion());
    if (renderer)
        renderer->pushClip(window);
    // Takes parentTransform, not world: Node::visit adds this node's own transform itself, and
    // would otherwise apply it twice.
    Node::visit(renderer, parentTransform);
    if (renderer)
        renderer->popClip();
}

}  // namespace orv
