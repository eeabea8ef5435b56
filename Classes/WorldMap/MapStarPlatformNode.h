#pragma once

#include "orv/scene/Node.h"

namespace orv {
class LabelTTF;
}

// A chapter's star plate on the overview: the plate picture with the stars
// won and the stars the chapter holds, as "won/total".
class MapStarPlatformNode : public orv::Node {
public:
    // Returns an autoreleased object.
    static MapStarPlatformNode* create(int won, int total);
    virtual bool initWithStars(int won, int total);

    orv::LabelTTF* getStarLabel() const { return starLabel_; }

protected:
    MapStarPlatformNode() = default;

private:
    // A child of the node.
    orv::LabelTTF* starLabel_ = nullptr;
};
