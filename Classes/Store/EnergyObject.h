#pragma once

#include "Store/TimerLabel.h"
#include "orv/scene/Node.h"

namespace orv {
class LabelAtlas;
class MenuItem;
class Sprite;
}  // namespace orv

class UserHud;

// The energy of the wallet HUD: one heart per point (at most five), the
// extra-energy count, the "+" button and the countdown to the next point.
// The countdown drives the refill: when it runs out one point is added, and
// it starts again while energy is below the maximum.
// Invariants:
// - A running countdown is never restarted by a refresh.
// - At the maximum (the record's timer at 0) the countdown stops without
//   adding a point and shows "--:--".
// Does not retain the HUD.
class EnergyObject : public orv::Node, public TimerLabelDelegate {
public:
    static constexpr int kMostHearts = 5;
    // Returns an autoreleased object.
    static EnergyObject* energyObject(UserHud* hud);

    void updateSelf();
    void updateEnergySprite();
    void updateEnergyLabel();
    void timerEnd(TimerLabel* label) override;

    orv::LabelAtlas* getAdditionEnergyLabel() const { return extraLabel_; }
    orv::MenuItem* getBuyItem() const { return buyItem_; }
    TimerLabel* getTimerLabel() const { return timer_; }
    orv::Sprite* getEnergyBottleSprite() const { return nullptr; }
    UserHud* getUserHud() const { return hud_; }
    int getHeartCount() const;

protected:
    EnergyObject() = default;
    bool initWithHud(UserHud* hud);

private:
    UserHud* hud_ = nullptr;
    orv::Node* hearts_ = nullptr;
    orv::LabelAtlas* extraLabel_ = nullptr;
    orv::MenuItem* buyItem_ = nullptr;
    TimerLabel* timer_ = nullptr;
};
