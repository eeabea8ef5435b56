#pragma once

#include "orv/scene/Node.h"

namespace orv {

// The root of what the director shows; covers the design area with its
// anchor at the centre and its position placing the bottom-left corner.
class Scene : public Node {
public:
    // Returns an autoreleased scene.
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace orv
