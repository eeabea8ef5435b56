#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Store/IAPNodeXDelegate.h"
#include "UserManager/UserObject/StoreNetShieldLayerDelegate.h"
#include "orv/scene/Layer.h"

namespace orv {
class Array;
class ColorLayer;
class LabelTTF;
class MenuItem;
class Sprite;
}  // namespace orv

class IAPNodeX;
class PurchaseInfoNode;
class StoreNetShieldLayer;
class StoreObjectDelegate;
class StorePurchaseLink;

// The modal store with five tabs: coins and energy for diamonds, diamonds
// for real money, props upgraded level by level with coins or diamonds, and
// genie skills unlocked and upgraded with diamonds. Upgrades are staged on
// the device, one level per tap while the balance allows; the strengthen
// button buys every staged level in one request.
// Invariants:
// - The store never changes a balance or a level by itself: every purchase
//   is a request the server confirms, and the server's user record then
//   replaces the local one.
// - A refused staging tap stages nothing and leaves the staged totals as
//   they were, so later taps are measured against what is really staged.
// - Staged levels live from the first staging tap until a tab change, the
//   close button, a refused or lost request, or a purchase.
// - While a request waits (busy) touches and buttons are ignored; a request
//   whose answer was lost is sent again unchanged (same request id) by the
//   shield's retry, so it is applied once.
// Does not retain the delegate.
class StoreObject : public orv::Layer, public IAPNodeXDelegate, public StoreNetShieldLayerDelegate {
public:
    static constexpr int kTouchPriority = -178;
    static constexpr int kMenuPriority = -180;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr int kHudZOrder = 1000;

    // Returns an autoreleased object, or null when it cannot be built.
    static StoreObject* create(int tab);
    ~StoreObject() override;

    void runAppearActionStart();
    void runDisappearActionStart();
    void hideBlackBackground();
    StoreObjectDelegate* getDelegate() const { return delegate_; }
    // Does not retain the delegate.
    void setDelegate(StoreObjectDelegate* delegate) { delegate_ = delegate; }

    // Shows `tab` with cell `index` (from 1) selected; staged upgrades are
    // dropped.
    void showContentNodesByType(int tab, int index);
    // A cell became the selected one (the cells call it).
    void selectProduct(PurchaseInfoNode* cell, bool byPlayer);
    // The buy and strengthen buttons.
    void powerUpMethod();
    // The unlock button (a skill at level 0).
    void unlockMethod();
    void closeMethod();
    // Commits or drops every staged level; the totals go to 0.
    void userBuyToolGoods(bool commit);

    // --- payment and the shield ------------------------------------------------------
    void prepareGetProductsList(IAPNodeX* node) override;
    void getProductsListFinished(IAPNodeX* node, bool ok) override;
    void prepareBuyChoosenProduct(IAPNodeX* node) override;
    void buyChoosenProductFailed(IAPNodeX* node, int error) override;
    void buyChoosenProductSuccess(IAPNodeX* node, const std::string& receipt) override;
    void storeNetShieldLayerRetryRequest() override;

    int getCurTab() const { return tab_; }
    int getSelectedIndex() const { return selectedIndex_; }
    std::int64_t getStagedDiamonds() const { return stagedDiamonds_; }
    std::int64_t getStagedCoins() const { return stagedCoins_; }
    bool isBusy() const { return busy_; }
    bool isShown() const { return shown_; }
    bool getAppearAnimation() const { return appearing_; }
    bool getDisappearAnimation() const { return disappearing_; }
    const std::vector<PurchaseInfoNode*>& getCells() const { return cells_; }
    PurchaseInfoNode* cellAt(int index) const;
    orv::Sprite* getTabButton(int tab) const;
    orv::MenuItem* getBuyButton() const { return buyButton_; }
    orv::MenuItem* getStrengthenButton() const { return strengthenButton_; }
    orv::MenuItem* getUnlockButton() const { return unlockButton_; }
    orv::MenuItem* getCloseButton() const { return closeButton_; }
    const std::string& getDescription() const;
    StoreNetShieldLayer* getShield() const { return shield_; }
    IAPNodeX* getPaymentNode() const { return payment_; }
    orv::Node* getCardNode() const { return card_; }
    orv::Node* getUserHud() const { return hud_; }

    bool onTouchBegan(orv::Touch* touch) override;
    void onTouchEnded(orv::Touch* touch) override;
    void onExit() override;

protected:
    StoreObject() = default;
    bool initWithTab(int tab);

private:
    void buildButtons();
    void buildTabs();
    void layoutCells();
    void clickButton(orv::Ref* item);
    void showButton(orv::MenuItem* button);
    void updateDescription();
    void stageLevel(PurchaseInfoNode* cell, int level, bool diamondsOnly);
    void sendItems(orv::Array* items);
    void purchaseEnded(int outcome);
    void showMessage(const char* text);
    PurchaseInfoNode* cellUnder(const orv::Point& world) const;
    static orv::Point randomOffScreenPoint();

    int tab_ = 0;
    int selectedIndex_ = 1;
    std::int64_t stagedDiamonds_ = 0;
    std::int64_t stagedCoins_ = 0;
    bool staged_ = false;
    bool busy_ = false;
    bool shown_ = false;
    bool appearing_ = false;
    bool disappearing_ = false;
    bool atlasesLoaded_ = false;
    std::vector<PurchaseInfoNode*> cells_;
    orv::Node* card_ = nullptr;
    orv::ColorLayer* dimming_ = nullptr;
    std::vector<std::pair<int, orv::Sprite*>> tabButtons_;
    orv::MenuItem* buyButton_ = nullptr;
    orv::MenuItem* strengthenButton_ = nullptr;
    orv::MenuItem* unlockButton_ = nullptr;
    orv::MenuItem* closeButton_ = nullptr;
    orv::LabelTTF* description_ = nullptr;
    StoreNetShieldLayer* shield_ = nullptr;
    IAPNodeX* payment_ = nullptr;
    orv::Node* hud_ = nullptr;
    StoreObjectDelegate* delegate_ = nullptr;
    std::unique_ptr<StorePurchaseLink> link_;
};
