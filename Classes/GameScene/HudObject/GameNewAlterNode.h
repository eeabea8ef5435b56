#pragma once

#include <memory>
#include <string>

#include "Store/IAPNodeXDelegate.h"
#include "UserManager/UserObject/StoreNetShieldLayerDelegate.h"
#include "orv/scene/Layer.h"

namespace orv {
class ColorLayer;
class LabelTTF;
class MenuItem;
}  // namespace orv

class GameNewAlterNodeDelegate;

enum GameAlterNodeType {
    kGameAlterNodeInformation = 0,
    kGameAlterNodePurchase = 1,
};
class IAPNodeX;
class StoreNetShieldLayer;
class StorePurchaseLink;
class SystemGoodsModel;

// The small modal prompt that flies in over a scene. As an information
// prompt (type 0) it shows a text with a confirm and a close button. As a
// purchase prompt (type 1) it says that coins, energy or diamonds are short
// and offers, in one touch, the smallest pack that covers the need: coins
// and energy for diamonds; when the diamonds do not suffice, a diamond pack
// for real money first and then the coin or energy pack with it.
// Invariants:
// - Each step is a purchase the server confirms; the balances shown after
//   it are the server's record. The prompt never changes a balance itself.
// - A step whose answer was lost is sent again unchanged (same request id)
//   by the shield's retry; the stage stays where it was.
// - From the start of its fly-in until it leaves, it claims every touch at
//   priority -1152, so nothing below it reacts; its buttons are served first
//   (-1153) and answer only once it has flown in. It never switches the
//   engine's touch dispatch off, so a pause that freezes the flight cannot
//   leave the screen deaf. Hidden (the game paused), it claims none.
// - The delegate hears gameNewAlterNodeDisappeared exactly once, with
//   success true only after the whole purchase went through.
// Does not retain the delegate.
class GameNewAlterNode : public orv::Layer,
                         public IAPNodeXDelegate,
                         public StoreNetShieldLayerDelegate {
public:
    enum Stage { kNothingSent = 0, kFirstStep = 1, kSecondStep = 2 };
    static constexpr int kCloseTag = 100;
    static constexpr int kConfirmTag = 101;
    static constexpr int kTouchPriority = -1152;
    static constexpr int kMenuTouchPriority = -1153;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kOutSoundDelay = 0.6f;

    // Returns an autoreleased object, or null when the layer cannot be set
    // up. Does not retain the delegate.
    static GameNewAlterNode* create(const std::string& text, GameNewAlterNodeDelegate* delegate,
                                    int type);
    bool initWithText(const std::string& text, GameNewAlterNodeDelegate* delegate, int type);
    ~GameNewAlterNode() override;

    // The pack offered for `amount` of a tab's goods: for coins (1) and
    // diamonds (3) the first of the tab's first six records whose amount
    // reaches `amount`, else the sixth; for energy (2) the first. Null for
    // another tab or an empty catalogue. `index` (from 0) when asked.
    static SystemGoodsModel* getClosestUpperGoodsModel(int tab, int amount, int* index = nullptr);

    // Turns the prompt into a purchase offer and writes its text.
    void needPayOrders(int tab, int amount);
    void show(float delay) { runAppearActionStart(delay); }

    void runAppearActionStart(float delay);
    void runAppearMusicStart();
    void runAppearActionEnd();
    void runDisappearActionStart();
    void runDisappearMusicStart();
    void runDisappearActionEnd();

    void menuCallbackMethod(orv::Ref* item);

    // --- payment and the shield -----------------------------------------------------
    void buyChoosenProductFailed(IAPNodeX* node, int error) override;
    void buyChoosenProductSuccess(IAPNodeX* node, const std::string& receipt) override;
    void storeNetShieldLayerRetryRequest() override;

    int getType() const { return type_; }
    int getStage() const { return stage_; }
    bool isCompleted() const { return completed_; }
    const std::string& getText() const;
    SystemGoodsModel* getBuyNow() const { return buyNow_; }
    SystemGoodsModel* getBuySecond() const { return buySecond_; }
    StoreNetShieldLayer* getShield() const { return shield_; }
    IAPNodeX* getPaymentNode() const { return payment_; }
    orv::MenuItem* getConfirmItem() const { return confirmItem_; }
    orv::MenuItem* getCloseItem() const { return closeItem_; }
    bool getAppear() const { return appear_; }
    bool getDisappear() const { return disappear_; }
    bool isShowing() const { return claimTouches_; }
    // Flown in and not yet leaving: the buttons answer.
    bool isWaitingForAnswer() const { return claimTouches_ && !appear_ && !disappear_; }
    // World position of the confirm button.
    orv::Point getConfirmPosition() const;
    // The prompt's body, to find its buttons.
    orv::Node* getMovingNode() const { return moveNode_; }
    // One of four off-screen points, by the play random source.
    static orv::Point getRandomDisappearPosition();
    GameNewAlterNodeDelegate* getDelegate() const { return delegate_; }
    // Does not retain the delegate.
    void setDelegate(GameNewAlterNodeDelegate* delegate) { delegate_ = delegate; }

    void onExit() override;

protected:
    GameNewAlterNode() = default;

public:
    bool onTouchBegan(orv::Touch* touch) override;

private:
    void sendStep(SystemGoodsModel* goods, const std::string& receipt);
    void purchaseEnded(int outcome);

    orv::Node* moveNode_ = nullptr;
    orv::ColorLayer* dimming_ = nullptr;
    orv::LabelTTF* label_ = nullptr;
    SystemGoodsModel* buyNow_ = nullptr;
    SystemGoodsModel* buySecond_ = nullptr;
    StoreNetShieldLayer* shield_ = nullptr;
    IAPNodeX* payment_ = nullptr;
    orv::MenuItem* closeItem_ = nullptr;
    orv::MenuItem* confirmItem_ = nullptr;
    std::string message_;
    bool appear_ = false;
    bool disappear_ = false;
    bool claimTouches_ = false;
    bool completed_ = false;
    int type_ = kGameAlterNodeInformation;
    int tab_ = 0;
    int amount_ = 0;
    int stage_ = kNothingSent;
    GameNewAlterNodeDelegate* delegate_ = nullptr;
    std::unique_ptr<StorePurchaseLink> link_;
};
