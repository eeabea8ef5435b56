#pragma once

#include <functional>

#include "orv/scene/Node.h"

namespace orv {
class LabelAtlas;
class MenuItem;
class Sprite;
}  // namespace orv

class UserHud;

// One balance of the wallet HUD (coins or diamonds): its background, the
// balance in the coin digits and the "+" button that opens the store on its
// tab.
// Does not retain the HUD.
class HudBalanceObject : public orv::Node {
public:
    struct Look {
        const char* background;
        orv::Point addButton;
        orv::Point label;
    };
    // Returns an autoreleased object.
    static HudBalanceObject* create(UserHud* hud, const Look& look, std::function<int()> balance,
                                    std::function<void()> buy);

    void updateSelf();
    orv::LabelAtlas* getBalanceLabel() const { return label_; }
    orv::MenuItem* getBuyItem() const { return buyItem_; }
    UserHud* getUserHud() const { return hud_; }

protected:
    HudBalanceObject() = default;

private:
    UserHud* hud_ = nullptr;
    std::function<int()> balance_;
    orv::LabelAtlas* label_ = nullptr;
    orv::MenuItem* buyItem_ = nullptr;
};

// The coins and the diamonds of the HUD.
namespace CoinObject {
// Returns an autoreleased object.
HudBalanceObject* coinObject(UserHud* hud);
}  // namespace CoinObject
namespace DiamondObject {
// Returns an autoreleased object.
HudBalanceObject* diamondObject(UserHud* hud);
}  // namespace DiamondObject
