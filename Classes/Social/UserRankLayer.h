#pragma once

#include <string>
#include <vector>

#include "NetworkManager/GameRequestManagerDelegate.h"
#include "Social/SinaWeiboXDelegate.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/Layer.h"
#include "orv/widgets/TableViewDataSource.h"
#include "orv/widgets/TableViewDelegate.h"

namespace orv {
class Array;
class EditBox;
class LabelTTF;
class Menu;
class Sprite;
class TableView;
}  // namespace orv

class RankTabBtn;
class UserRankCell;
class UserRankLayerDelegate;

// The ranking panel of the world map: the ranking of all players, the
// friends' ranking with the friend applications under it, and the
// invitation view with the player's invitation code, a box for another
// player's code and the share button. The rows come from the server's
// ranking ("rankUsers") and application ("askForFriends") replies.
// Invariants:
// - On the stage it swallows every touch at kTouchPriority; its menus and
//   tables run at kMenuTouchPriority.
// - Exactly one of the three views shows: the current tab's. The panel
//   starts on tab 1 whatever type it was made with.
// - Tables are reloaded only once the panel has finished appearing; data
//   that arrives earlier is shown when the entrance ends.
// - It is the request manager's delegate only while one of its own requests
//   waits for its answer, and never after it is gone; the same holds for
//   SinaWeiboX while a share waits, and the panel releases SinaWeiboX when
//   it closes.
// Retains its three lists. Does not retain the delegate.
class UserRankLayer : public orv::Layer,
                      public orv::TableViewDataSource,
                      public orv::TableViewDelegate,
                      public GameRequestManagerDelegate,
                      public SinaWeiboXDelegate {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kMenuTouchPriority = -193;
    static constexpr int kCloseTag = 100;
    static constexpr int kShareTag = 101;
    static constexpr int kAddFriendTag = 102;
    static constexpr int kMapZOrder = 50;
    static constexpr int kRankCount = 200;

    // The panel, on tab 1. Returns an autoreleased object.
    static UserRankLayer* create(int type);
    ~UserRankLayer() override;
    virtual bool initWithType(int type);

    // The map's way in: the panel added to `map` at kMapZOrder with its
    // delegate, flying in while it asks the server for the rankings and the
    // friend applications. Returns the panel, retained by `map`.
    static UserRankLayer* showOnMap(orv::Node* map, UserRankLayerDelegate* delegate);

    UserRankLayerDelegate* getDelegate() const { return delegate_; }
    // Does not retain the delegate.
    void setDelegate(UserRankLayerDelegate* delegate) { delegate_ = delegate; }

    // The ranking reply's "rankUsers": "topRankUsers" and "topRankUserFriends".
    void setRankData(orv::Dictionary* dict);
    // The application reply's "askForFriends": "friendsAskFor".
    void setFriendApplicationData(orv::Dictionary* dict);
    // Asks the server for the rankings, then for the applications.
    void requestRankingData();

    void runAppearActionBegin(float delay);
    void runDisappearActionBegin(float delay);
    // Shows the view of `tab` and hides the others.
    void showTab(int tab);
    int getCurrentTab() const { return currentTab_; }

    // The text the share button hands on, with the player's code.
    static std::string invitationText(const std::string& code);

    // --- table data source and delegate ------------------------------------------------
    orv::Size cellSizeForTable(orv::TableView* table) override;
    orv::TableViewCell* tableCellAtIndex(orv::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(orv::TableView* table) override;
    // Updates the row's parts in place for `row` of `list`.
    void setTableCellCommonComponents(UserRankCell* cell, orv::Array* list, int row);

    // --- requests ------------------------------------------------------------------------
    void requestDataBegin(_RequestServerType type) override;
    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override;

    // --- the social network: the share's result ----------------------------------------
    void sinaWeiboXLoginCallback(int result) override;
    void sinaWeiboXLogoutCallback(int result) override;
    void sinaWeiboXRequestCallback(int request, int result) override;

    bool onTouchBegan(orv::Touch* touch) override;
    void onTouchEnded(orv::Touch* touch) override;

    // --- state, for the map scene and tests -------------------------------------
    orv::Node* getPanel() const { return panel_; }
    orv::Array* getPlayers() const { return players_.get(); }
    orv::Array* getFriends() const { return friends_.get(); }
    orv::Array* getApplications() const { return applications_.get(); }
    orv::TableView* getPlayersTable() const { return playersTable_; }
    orv::TableView* getFriendsTable() const { return friendsTable_; }
    orv::Node* getInviteLayer() const { return inviteLayer_; }
    orv::Node* getPlayersView() const { return playersView_; }
    orv::Node* getFriendsView() const { return friendsView_; }
    RankTabBtn* getTabButton(int type) const;
    orv::Node* getButton(int tag) const;
    orv::EditBox* getCodeBox() const { return codeBox_; }
    orv::LabelTTF* getCodeLabel() const { return codeLabel_; }
    orv::LabelTTF* getNoticeLabel() const { return noticeLabel_; }
    bool isShown() const { return appeared_; }
    bool hasDataArrived() const { return dataArrived_; }
    // The centre of the tab-1 area on the screen.
    orv::Point allPlayersTabCentre() const;

protected:
    UserRankLayer() = default;

private:
    static orv::Point randomStartPoint();
    void buildPanel();
    void buildTables();
    void buildInviteView();
    orv::TableView* addTable(orv::Node* view);
    void reloadTables();
    void clickButton(orv::Ref* sender);
    void tabSelected(orv::Ref* sender);
    void answerApplication(orv::Ref* sender);
    void shareInvitation();
    void applyForFriend();
    void sendRequest(_RequestServerType type);
    void releaseRequestDelegate();
    void showNotice(const std::string& text);
    void releaseSocialDelegate();

    orv::Node* panel_ = nullptr;
    orv::Menu* menu_ = nullptr;
    orv::RefPtr<orv::Array> players_;
    orv::RefPtr<orv::Array> friends_;
    orv::RefPtr<orv::Array> applications_;
    int currentTab_ = 1;
    orv::Node* playersView_ = nullptr;
    orv::Node* friendsView_ = nullptr;
    orv::Node* inviteLayer_ = nullptr;
    orv::TableView* playersTable_ = nullptr;
    orv::TableView* friendsTable_ = nullptr;
    orv::Sprite* allTab_ = nullptr;
    std::vector<RankTabBtn*> tabButtons_;
    orv::EditBox* codeBox_ = nullptr;
    orv::LabelTTF* codeLabel_ = nullptr;
    orv::LabelTTF* noticeLabel_ = nullptr;
    bool appearing_ = false;
    bool disappearing_ = false;
    bool appeared_ = false;
    bool dataArrived_ = false;
    // The request this panel waits on (0 none) and what follows the
    // ranking: the applications.
    _RequestServerType waitingFor_ = RequestType_None;
    UserRankLayerDelegate* delegate_ = nullptr;
};
