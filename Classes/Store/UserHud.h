#pragma once

#include "Store/StoreObjectDelegate.h"
#include "UserManager/UserHudView.h"
#include "orv/scene/Node.h"

class EnergyObject;
class HudBalanceObject;
class StoreObject;
class UserHudDelegate;

// The wallet strip across the top of the screen: energy with its countdown,
// coins and diamonds, each with a "+" button that opens the store on its
// tab. It redraws itself whenever the user record changes.
// Invariants:
// - While on the stage it is the user manager's HUD (the newest one wins);
//   leaving, it clears the registration if it still holds it.
// - The "+" buttons do nothing while the buttons are not valid.
// - The HUD atlas is loaded while any HUD lives.
// Does not retain the delegates. Retains the store it opened as a child.
class UserHud : public orv::Node, public UserHudView, public StoreObjectDelegate {
public:
    // Returns an autoreleased object.
    static UserHud* userHud();
    ~UserHud() override;
    bool init() override;

    void updateSelf() override;
    void clickBuyEnergyMenuCallBack();
    void clickBuyCoinMenuCallBack();
    void clickBuyDiamondMenuCallBack();
    void storeObjectClosed(StoreObject* store) override;

    EnergyObject* getEnergyObject() const { return energy_; }
    HudBalanceObject* getCoinObject() const { return coins_; }
    HudBalanceObject* getDiamondObject() const { return diamonds_; }
    StoreObject* getStoreObject() const { return store_; }
    UserHudDelegate* getUserHudDelegate() const { return delegate_; }
    // Does not retain the delegate.
    void setUserHudDelegate(UserHudDelegate* delegate) { delegate_ = delegate; }
    StoreObjectDelegate* getStoreObjectDelegate() const { return storeDelegate_; }
    // Told too when a store the HUD opened closes. Does not retain it.
    void setStoreObjectDelegate(StoreObjectDelegate* delegate) { storeDelegate_ = delegate; }
    bool getBtnValid() const { return btnValid_; }
    void setBtnValid(bool valid) { btnValid_ = valid; }

    // How many HUDs live now.
    static int liveCount();

    void onEnter() override;
    void onExit() override;

protected:
    UserHud() = default;

private:
    void openStore(int tab);

    EnergyObject* energy_ = nullptr;
    HudBalanceObject* coins_ = nullptr;
    HudBalanceObject* diamonds_ = nullptr;
    StoreObject* store_ = nullptr;
    UserHudDelegate* delegate_ = nullptr;
    StoreObjectDelegate* storeDelegate_ = nullptr;
    bool btnValid_ = true;
    bool counted_ = false;
};
