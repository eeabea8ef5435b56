#pragma once

#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {
class Sprite;
}  // namespace orv

// The game's heads-up layer over the table: it carries the notices, flies a
// completed time-bonus line's bonus to the clock, and unlocks player input
// and the hints after a delay.
// Invariants:
// - At most one time-bonus effect sprite is remembered; removing it stops
//   its actions and forgets it.
// - Nothing it has delayed reaches the controller while the game's
//   resources are being cleaned up (hints excepted, which only pause or
//   resume).
class GameHudObject : public orv::Node {
public:
    // Returns an autoreleased object.
    static GameHudObject* gameHudObject();

    virtual orv::Sprite* getLineObjectAddTimeEffectSprite() const { return effectSprite_; }
    virtual void setLineObjectAddTimeEffectSprite(orv::Sprite* sprite) { effectSprite_ = sprite; }
    virtual const orv::Point& getStartPostion() const { return startPosition_; }
    virtual void setStartPostion(const orv::Point& position) { startPosition_ = position; }
    virtual const orv::Point& getEndPosition() const { return endPosition_; }
    virtual void setEndPosition(const orv::Point& position) { endPosition_ = position; }
    virtual bool getUserTouchEnable() const { return userTouchEnable_; }
    virtual void setUserTouchEnable(bool enable) { userTouchEnable_ = enable; }
    virtual bool getTipEnable() const { return tipEnable_; }
    virtual void setTipEnable(bool enable) { tipEnable_ = enable; }

    // The bonus flies from the completed line to the clock (world positions)
    // while the award caption shows.
    void runTimeLineAddTimeActionStart(const orv::Point& from, const orv::Point& to);
    void runTimeLineAddTimeActionEnd(orv::Sprite* effect);
    void removeLineAddTimeEffect();
    // Player input is unlocked after `delay`.
    void runHandleUserTouchEnableActionStart(float delay, bool flag);
    // After `delay` the hints resume (flag true) or pause.
    void runHandleTipObjectEnableActionStart(float delay, bool flag);

    static constexpr int kAwardTag = 1111;
    static constexpr int kAwardZOrder = 1000;
    static constexpr int kEffectZOrder = 100;
    static constexpr float kFlightSeconds = 3.0f;

protected:
    GameHudObject() = default;
    // Tells the controller that the bonus has reached the clock.
    virtual void reportFlightEnd();

private:
    void showAward(float y);

    orv::Sprite* effectSprite_ = nullptr;
    orv::Point startPosition_;
    orv::Point endPosition_;
    bool userTouchEnable_ = false;
    bool tipEnable_ = false;
};
