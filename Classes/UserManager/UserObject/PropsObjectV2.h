#pragma once

#include <vector>

#include "Store/StoreObjectDelegate.h"
#include "orv/scene/Layer.h"

namespace orv {
class MenuItem;
}

class PropsInfoNode;
class PropsObjectV2Delegate;

// The panel on which the player picks the props to take into a game: a row
// of prop tiles, each paid in coins when chosen and refunded when unchosen,
// a store button, a start button and a close button. Start writes the
// chosen props into the game record as a bit mask; close gives the chosen
// props' coins back.
// Invariants:
// - The chosen mask is the sum of the chosen tiles' bits, and every chosen
//   tile's price has been taken from the coins exactly once.
// - While it flies in or out the engine's touch dispatch is off.
// - The last-used props are chosen again on the first fly-in only.
// Does not retain the delegate.
class PropsObjectV2 : public orv::Layer, public StoreObjectDelegate {
public:
    enum PendingAction { kNone = 0, kClose = 1, kStart = 2, kStore = 3 };
    static constexpr int kStartTag = 100;
    static constexpr int kCloseTag = 101;
    static constexpr int kHudZOrder = 1000;
    static constexpr int kStoreZOrder = 1001;

    // Returns an autoreleased object, or null when it cannot be built.
    static PropsObjectV2* create();
    bool init() override;
    ~PropsObjectV2() override;

    PropsObjectV2Delegate* getDelegate() const { return delegate_; }
    void setDelegate(PropsObjectV2Delegate* delegate) { delegate_ = delegate; }
    int getChosenMask() const { return chosenMask_; }
    int getPendingAction() const { return pending_; }
    bool isFlying() const { return appearing_ || disappearing_; }
    const std::vector<PropsInfoNode*>& getTiles() const { return tiles_; }
    orv::MenuItem* getStartItem() const { return startItem_; }
    orv::MenuItem* getCloseItem() const { return closeItem_; }
    orv::MenuItem* getStoreItem() const { return storeItem_; }

    void runAppearActionStart();
    void runDisappearActionStart();
    // Charges the prop and adds its bit; false (and off to the store) without
    // enough coins.
    bool userChooseProps(int index, int bit, int price);
    void userCancelChooseProps(int index, int bit, int price);
    void loadUserPreChoosenProps();
    void showGameStore();
    // Back from the store: the tiles show the levels and prices of the
    // record the store's purchases left, and the panel flies in again.
    void storeObjectClosed(StoreObject* store) override;

private:
    PropsObjectV2() = default;
    void buttonTouched(int pending);
    void runPendingAction();

    orv::Node* card_ = nullptr;
    std::vector<PropsInfoNode*> tiles_;
    orv::MenuItem* startItem_ = nullptr;
    orv::MenuItem* closeItem_ = nullptr;
    orv::MenuItem* storeItem_ = nullptr;
    int pending_ = kNone;
    int storeTab_ = 1;
    int chosenMask_ = 0;
    bool appearing_ = false;
    bool disappearing_ = false;
    bool preselected_ = false;
    PropsObjectV2Delegate* delegate_ = nullptr;
};
