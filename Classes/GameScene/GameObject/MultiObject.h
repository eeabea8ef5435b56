#pragma once

#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {
class Sprite;
}

// The badge of a multiplier step flying from the collected card to the score
// panel. It rises, pauses, then follows a curve that turns it along its path;
// on arrival it has the panel show the new multiplier and removes itself.
class MultiObject : public orv::Node {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static MultiObject* createMultiObject(int multi);

    virtual bool initMultiObject(int multi);

    virtual orv::Sprite* getMainSprite() const { return mainSprite_; }
    virtual void setMainSprite(orv::Sprite* sprite) { mainSprite_ = sprite; }
    virtual const orv::Point& getStartPos() const { return startPos_; }
    virtual void setStartPos(const orv::Point& position) { startPos_ = position; }
    virtual const orv::Point& getEndPos() const { return endPos_; }
    virtual void setEndPos(const orv::Point& position) { endPos_ = position; }
    virtual int getMultiNum() const { return multiNum_; }
    virtual void setMultiNum(int multi) { multiNum_ = multi; }

    // Both points in the parent's space.
    void runActionStart(const orv::Point& from, const orv::Point& to);
    // How long the curve to the panel takes for a start and a target.
    static float curveDuration(const orv::Point& from, const orv::Point& to);

protected:
    MultiObject() = default;

private:
    void runActionEnd();

    orv::Sprite* mainSprite_ = nullptr;
    orv::Point startPos_;
    orv::Point endPos_;
    int multiNum_ = 0;
};
