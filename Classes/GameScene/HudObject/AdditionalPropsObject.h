#pragma once

#include <string>

#include "GameScene/HudObject/GameNewAlterNodeDelegate.h"
#include "NetworkManager/GameRequestManagerDelegate.h"
#include "Store/StoreObjectDelegate.h"
#include "orv/scene/Layer.h"

namespace orv {
class LabelTTF;
class Menu;
class MenuItem;
class Node;
class Sprite;
}  // namespace orv

class StoreObject;

// The extra-props offer: when a game is about to be lost (time over, or no
// cards left) the panel flies in with two offers of more time or two of more
// cards, each for diamonds. A chosen offer is bought from the game server;
// only the server's answer grants it, and the server's record of the player
// replaces the local one. Closing the panel (or an offer that cannot be
// paid) lets the game end.
// Invariants:
// - AdditionalPropsType is -1 before the first offer, then the kind shown
//   (0 time, 1 cards); only that kind's offers and close button show.
// - Buttons do nothing while the panel moves or a purchase waits for its
//   answer.
// - A purchase goes to the server once per tap; after an answer that never
//   came, the next tap sends the same purchase again (same request id), so
//   the server applies it once however often it is sent.
// - The panel tells the controller exactly once per appearance when it
//   leaves: -1 for closed, else the bought offer's tag.
// Does not retain the request manager's delegate slot beyond a purchase: it
// clears it when the answer comes or the panel goes.
class AdditionalPropsObject : public orv::Layer,
                              public GameRequestManagerDelegate,
                              public GameNewAlterNodeDelegate,
                              public StoreObjectDelegate {
public:
    // Extra-prop tags (the catalogue's), by button.
    enum Tag { kCardsOneJoker = 0, kCardsTwoJokers = 1, kTimeSmall = 2, kTimeLarge = 3 };
    // What the panel's leaving tells the controller.
    enum MenuType { kMenuClosed = 0, kMenuBought = 1 };
    // Where a purchase stands.
    enum class Payment { kNone, kWaiting, kLost, kRefused };

    // Returns an autoreleased object, or null when it cannot be built.
    static AdditionalPropsObject* additionalPropsObject();
    ~AdditionalPropsObject() override;
    bool init() override;

    virtual int getAdditionalPropsType() const { return additionalPropsType_; }
    virtual void setAdditionalPropsType(int type) { additionalPropsType_ = type; }
    virtual int getAdditionalPropsInfo() const { return additionalPropsInfo_; }
    virtual void setAdditionalPropsInfo(int info) { additionalPropsInfo_ = info; }
    virtual orv::Node* getMoveNode() const { return moveNode_; }
    virtual orv::MenuItem* getCloseAddTimeItem() const { return closeAddTimeItem_; }
    virtual orv::MenuItem* getCloseAddCardItem() const { return closeAddCardItem_; }
    virtual orv::MenuItem* getAddTimeSprite1() const { return addTimeSprite1_; }
    virtual orv::MenuItem* getAddTimeSprite2() const { return addTimeSprite2_; }
    virtual orv::MenuItem* getAddCardSprite1() const { return addCardSprite1_; }
    virtual orv::MenuItem* getAddCardSprite2() const { return addCardSprite2_; }
    virtual int getAdditionalPropsMenuType() const { return menuType_; }
    virtual void setAdditionalPropsMenuType(int type) { menuType_ = type; }
    virtual int getClickAdditionalPropsTag() const { return clickTag_; }
    virtual void setClickAdditionalPropsTag(int tag) { clickTag_ = tag; }
    virtual bool getAppearAnimation() const { return appearAnimation_; }
    virtual void setAppearAnimation(bool running) { appearAnimation_ = running; }
    virtual bool getDisappearAnimation() const { return disappearAnimation_; }
    virtual void setDisappearAnimation(bool running) { disappearAnimation_ = running; }

    // --- coming and going ----------------------------------------------------------
    // The caption of the kind, then the panel flies in. Asked again for the
    // kind already shown (back from the store), it flies in at once.
    void runAppearActionStart(int type);
    void runAppearActiomMiddle();
    void runAppearActionEnd();
    void runDisappearActionStart();
    void runDisappearActionEnd();
    bool isMoving() const { return appearAnimation_ || disappearAnimation_; }

    // --- buttons --------------------------------------------------------------------
    void clickAdditionalPropsMenu(orv::Ref* item);
    void clickCloseMenu(orv::Ref* item);
    // Tells the controller what the panel ended with.
    void handleMenuEvent(int menuType);

    // --- purchase ---------------------------------------------------------------------
    Payment getPayment() const { return payment_; }
    // The line under the offers: why the last purchase did not go through.
    const std::string& getNoticeText() const { return noticeText_; }
    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override;

    // --- the store and the shortage prompt -------------------------------------------
    void storeObjectClosed(StoreObject* store) override;
    void gameNewAlterNodeAppeared() override;
    // A diamond purchase made from the shortage prompt: on success the
    // chosen offer is bought.
    void gameNewAlterNodeDisappeared(int type, bool success, int error) override;

    void onExit() override;

    static constexpr float kCaptionX = 240.0f;
    static constexpr float kCaptionY = 160.0f;
    static constexpr float kFlightSeconds = 1.5f;
    static constexpr float kElasticPeriod = 0.8f;
    static constexpr float kOutSoundDelay = 0.6f;
    // The caption: grow, settle, rest, shrink.
    static constexpr float kCaptionSeconds = 0.6f + 0.3f + 0.1f + 2.0f + 0.5f;
    static constexpr int kPanelTouchPriority = -133;
    static constexpr int kMenuTouchPriority = -143;
    static constexpr int kCaptionTag = 880;
    static constexpr int kShortagePromptZOrder = 1100;
    static constexpr float kShortagePromptDelay = 0.3f;

protected:
    AdditionalPropsObject() = default;
    bool onTouchBegan(orv::Touch* touch) override;

private:
    orv::MenuItem* addOffer(orv::Menu* menu, const char* art, int tag, float x);
    orv::MenuItem* addClose(orv::Menu* menu, const char* frame);
    void addPrice(int tag, float numberX, float diamondX);
    void showKind(int type);
    void buy(int tag);
    void sendPurchase(int tag);
    void purchaseLost();
    void stopWaiting();
    void setNotice(const std::string& text);

    int additionalPropsType_ = -1;
    int additionalPropsInfo_ = 0;
    orv::Node* moveNode_ = nullptr;
    orv::MenuItem* closeAddTimeItem_ = nullptr;
    orv::MenuItem* closeAddCardItem_ = nullptr;
    orv::MenuItem* addTimeSprite1_ = nullptr;
    orv::MenuItem* addTimeSprite2_ = nullptr;
    orv::MenuItem* addCardSprite1_ = nullptr;
    orv::MenuItem* addCardSprite2_ = nullptr;
    orv::Node* timeNode_ = nullptr;
    orv::Node* cardNode_ = nullptr;
    orv::Menu* menu_ = nullptr;
    orv::LabelTTF* noticeLabel_ = nullptr;
    int menuType_ = kMenuClosed;
    int clickTag_ = -1;
    bool appearAnimation_ = false;
    bool disappearAnimation_ = false;
    Payment payment_ = Payment::kNone;
    // The tag of a purchase whose answer never came; -1 when none.
    int lostTag_ = -1;
    bool observingErrors_ = false;
    std::string noticeText_;
};
