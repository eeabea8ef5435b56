#pragma once

#include "NetworkManager/GameRequestManagerDelegate.h"
#include "orv/scene/Layer.h"

namespace orv {
class Menu;
}

class LoginRewardHost;
class LoginRewardItemNode;
class MenuItemScaleSprite;

// The daily sign-in board: one tile per day of the sign-in cycle from the
// login reply, today's tile stamped as the board arrives and its reward
// presented; the sign-in button asks the server to pay it. The server
// decides the day (the login reply's "IsFirstLoginToday"), never the
// device's clock.
// Invariants:
// - On the stage it swallows every touch at kTouchPriority; its button runs
//   at kMenuTouchPriority.
// - The current tile is the first tile not signed when the board was built;
//   with every day signed there is none and nothing is stamped or presented.
// - It is the request manager's delegate only from its sign-in request to
//   that request's answer, and never after it is gone.
// Does not retain the host.
class LoginRewardLayer : public orv::Layer, public GameRequestManagerDelegate {
public:
    static constexpr int kTouchPriority = -133;
    static constexpr int kMenuTouchPriority = -134;
    static constexpr int kPresentationZOrder = 10;
    static constexpr int kTileTagBase = 100;
    // Above the map's panels.
    static constexpr int kMapZOrder = 60;

    // The board of the user record's sign-in list. Returns an autoreleased
    // object.
    static LoginRewardLayer* create();
    ~LoginRewardLayer() override;
    bool init() override;

    // True while the server has said that today has no sign-in yet.
    static bool isDueToday();
    // The map's way in on every visit: on the first visit of the server's
    // day, the board added to `map` at kMapZOrder with its host and flying
    // in; otherwise nothing. Returns the board, retained by `map`, or null.
    static LoginRewardLayer* showOnFirstVisit(orv::Node* map, LoginRewardHost* host);

    LoginRewardHost* getMapScene() const { return mapScene_; }
    // Does not retain the host.
    void setMapScene(LoginRewardHost* host) { mapScene_ = host; }

    void runAppearActionBegin(float delay);
    void runDisappearActionBegin(float delay);

    void requestDataBegin(_RequestServerType type) override;
    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override;

    void onEnter() override;
    bool onTouchBegan(orv::Touch* touch) override;

    // --- state, for the map scene and tests -------------------------------------
    orv::Node* getBoard() const { return board_; }
    LoginRewardItemNode* getCurrentItem() const { return currentItem_; }
    LoginRewardItemNode* getItem(int index) const;
    int getItemCount() const { return itemCount_; }
    MenuItemScaleSprite* getSignInButton() const { return signInButton_; }
    bool isShown() const { return shown_; }

protected:
    LoginRewardLayer() = default;

private:
    static orv::Point randomStartPoint();
    void buildBoard();
    void signInClicked(orv::Ref* sender);
    void presentReward();
    void releaseRequestDelegate();

    orv::Node* board_ = nullptr;
    orv::Layer* innerLayer_ = nullptr;
    orv::Menu* menu_ = nullptr;
    MenuItemScaleSprite* signInButton_ = nullptr;
    LoginRewardItemNode* currentItem_ = nullptr;
    int itemCount_ = 0;
    bool stamped_ = false;
    bool shown_ = false;
    bool waitingForSignIn_ = false;
    LoginRewardHost* mapScene_ = nullptr;
};
