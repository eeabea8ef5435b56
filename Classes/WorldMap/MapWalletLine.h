#pragma once

#include "UserManager/UserHudView.h"
#include "orv/scene/Node.h"

namespace orv {
class LabelTTF;
}

// A single line with the player's coins and energy at the top of the map,
// kept up to date by the user manager while it is on the stage.
// Invariant: registered as the user manager's HUD from onEnter to onExit,
// and only when no other HUD was registered.
class MapWalletLine : public orv::Node, public UserHudView {
public:
    // Returns an autoreleased object.
    static MapWalletLine* create();
    bool init() override;

    void updateSelf() override;
    orv::LabelTTF* getLabel() const { return label_; }

    void onEnter() override;
    void onExit() override;

protected:
    MapWalletLine() = default;

private:
    orv::LabelTTF* label_ = nullptr;
    bool registered_ = false;
};
