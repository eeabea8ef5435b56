#pragma once

#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {
class Sprite;
}

// One pair of footprints on the world map, placed and turned by its step.
// A step still to be walked starts with both feet invisible; its walk shows
// the left foot, then the right, each with a step sound, and then tells the
// map manager (feetWalkFinish) so the next step can follow.
// Invariant: beginActionWalk() acts only on a step still to be walked, once.
class FootNode : public orv::Node {
public:
    static constexpr float kScale = 0.7f;

    // Returns an autoreleased object.
    static FootNode* create(const orv::Point& position, bool toBeWalked, float angle);
    bool initWithStep(const orv::Point& position, bool toBeWalked, float angle);

    // After `delay`, the two feet appear one after the other with a sound.
    void beginActionWalk(float delay);

    bool isToBeWalked() const { return toBeWalked_; }
    orv::Sprite* getLeftFoot() const { return left_; }
    orv::Sprite* getRightFoot() const { return right_; }

protected:
    FootNode() = default;

private:
    bool toBeWalked_ = false;
    orv::Sprite* left_ = nullptr;
    orv::Sprite* right_ = nullptr;
};
