#pragma once

#include "orv/scene/Node.h"

namespace orv {

// True when the node and every ancestor are visible: a hidden panel's
// buttons, lists and sliders must not answer touches.
inline bool isShownWithAncestors(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

}  // namespace orv
