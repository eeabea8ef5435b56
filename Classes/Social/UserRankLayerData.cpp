// The ranking panel's rows and its requests: the tables filled from the
// server's replies, the friend applications answered, a friend asked for by
// code, and the invitation shared.

#include "NetworkManager/GameRequestManager.h"
#include "Social/SinaWeiboX.h"
#include "Social/UserRankCell.h"
#include "Social/UserRankLayer.h"
#include "Social/UserRankLayerDelegate.h"
#include "UserManager/UserManager.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"
#include "orv/scene/LabelTTF.h"
#include "orv/widgets/EditBox.h"
#include "orv/widgets/MenuItem.h"
#include "orv/widgets/TableView.h"

namespace {

// Keeps `list` when the reply holds one under `key`; an empty list otherwise.
orv::Array* listOf(orv::Dictionary* dict, const char* key) {
    // A null dictionary and a missing list both end in an empty list, so the lists filled from
    // here can be counted without a null check.
    orv::Array* list = dict ? dict->arrayForKey(key) : nullptr;
    return list ? list : orv::Array::create();
}

orv::Dictionary* entryAt(orv::Array* list, int row) {
    // An index outside the list and an entry that is not a dictionary both give null, and the
    // callers hand that null on to the cell.
    if (!list || row < 0 || static_cast<std::size_t>(row) >= list->count())
        return nullptr;
    return dynamic_cast<orv::Dictionary*>(list->objectAtIndex(static_cast<std::size_t>(row)));
}

void scrollToTop(orv::TableView* table) {
    // The reload comes first, so that the minimum offset is read for the new rows and not for the
    // ones shown before.
    table->reloadData();
    table->setContentOffset(table->minContainerOffset());
}

}  // namespace

// The code is passed as an argument of the format, so a percent sign in it is copied and not
// interpreted.
std::string UserRankLayer::invitationText(const std::string& code) {
    return orv::String::createWithFormat("赶快来通过%s邀请码来寻找盗墓伙伴一起来玩Orvane吧!",
                                         code.c_str())
        ->getString();
}

// --- data ----------------------------------------------------------------------------------

void UserRankLayer::setRankData(orv::Dictionary* dict) {
    // Set even when `dict` is null: it records that a ranking was delivered, not that it held
    // rows. The applications do not set it.
    dataArrived_ = true;
    players_.reset(listOf(dict, "topRankUsers"));
    friends_.reset(listOf(dict, "topRankUserFriends"));
    if (appeared_)
        reloadTables();
}

void UserRankLayer::setFriendApplicationData(orv::Dictionary* dict) {
    applications_.reset(listOf(dict, "friendsAskFor"));
    if (appeared_)
        reloadTables();
}

void UserRankLayer::reloadTables() {
    if (players_->count() > 0)
        scrollToTop(playersTable_);
    // The friends' table holds both lists, so 0 friends and 2 applications still reload it.
    if (friends_->count() + applications_->count() > 0)
        scrollToTop(friendsTable_);
}

// --- tables --------------------------------------------------------------------------------

orv::Size UserRankLayer::cellSizeForTable(orv::TableView* table) {
    static_cast<void>(table);
    return orv::Size(UserRankCell::kWidth, UserRankCell::kHeight);
}

unsigned int UserRankLayer::numberOfCellsInTableView(orv::TableView* table) {
    if (table == playersTable_)
        return static_cast<unsigned int>(players_->count());
    // With 3 friends and 2 applications the table has 5 rows: 0 to 2 are friends, 3 and 4 are
    // applications. tableCellAtIndex must split the rows in the same way.
    return static_cast<unsigned int>(friends_->count() + applications_->count());
}

orv::TableViewCell* UserRankLayer::tableCellAtIndex(orv::TableView* table, unsigned int idx) {
    // A recycled cell may last have shown another row or another kind of row, so its contents are
    // set again below. A new cell is made when there is none to reuse.
    auto* cell = dynamic_cast<UserRankCell*>(table->dequeueCell());
    if (!cell)
        cell = UserRankCell::create();
    const int row = static_cast<int>(idx);
    if (table == playersTable_) {
        setTableCellCommonComponents(cell, players_.get(), row);
    } else if (row < static_cast<int>(friends_->count())) {
        setTableCellCommonComponents(cell, friends_.get(), row);
    } else {
        // The applications follow the friends, each with its two answers.
        cell->showApplication(
            entryAt(applications_.get(), row - static_cast<int>(friends_->count())), this,
            orv_menu_selector(UserRankLayer::answerApplication));
    }
    return cell;
}

// An entry with an empty AccountID is not taken for the player's own, even when the player's
// account is empty too.
void UserRankLayer::setTableCellCommonComponents(UserRankCell* cell, orv::Array* list, int row) {
    orv::Dictionary* entry = entryAt(list, row);
    cell->showRanking(entry, row);
    // The player's own row stands out in gold.
    const bool own = entry && !entry->stringForKey("AccountID").empty() &&
                     entry->stringForKey("AccountID") ==
                         UserManager::sharedUserManager()->userModelGetUserAccount();
    // White is set explicitly because a recycled cell may still be gold from the player's own row.
    cell->getNameLabel()->setColor(own ? orv::Color3B(255, 210, 60) : orv::Color3B(255, 255, 255));
}

// --- requests ------------------------------------------------------------------------------

void UserRankLayer::requestRankingData() {
    // Starts a chain: requestDataFinished sends the application request once this one has been
    // answered, even if it failed.
    sendRequest(RequestType_UserRank);
}

// The delegate and the awaited type are set before the request goes out, so that an answer is
// recognised however soon it comes. There is one awaited type: a new request replaces it, and the
// answer to an earlier one of another type is then dropped.
void UserRankLayer::sendRequest(_RequestServerType type) {
    GameRequestManager* requests = GameRequestManager::shareRequestManager();
    requests->setDelegate(this);
    waitingFor_ = type;
    switch (type) {
        case RequestType_UserRank:
            requests->requestUserRankInfo(kRankCount, kRankCount);
            break;
        case RequestType_FriendApplicationList:
            requests->requestCheckApplicationFriendsList();
            break;
        // The two requests that carry the player's input are not sent from here; answerApplication
        // and applyForFriend do the same setup themselves.
        default:
            break;
    }
}

void UserRankLayer::answerApplication(orv::Ref* sender) {
    // The button's user object is the application's dictionary and its tag tells agree from
    // refuse, so no row index has to be kept.
    auto* button = dynamic_cast<orv::MenuItem*>(sender);
    auto* entry = button ? dynamic_cast<orv::Dictionary*>(button->getUserObject()) : nullptr;
    if (!entry || disappearing_)
        return;
    const int accept = button->getTag() == UserRankCell::kAgreeTag ? 1 : 0;
    // Copied out of the entry, so the id stays valid even if the list is replaced while the
    // delegate runs.
    const std::string askId = entry->stringForKey("nAskID");
    if (delegate_)
        delegate_->userRankLayerNetworkRequest(RequestType_DealWithFriendApplication, accept,
                                               askId);
    GameRequestManager* requests = GameRequestManager::shareRequestManager();
    requests->setDelegate(this);
    waitingFor_ = RequestType_DealWithFriendApplication;
    requests->requestDealWithFriendApplication(accept, askId);
}

void UserRankLayer::applyForFriend() {
    const std::string code = codeBox_->getText();
    // An empty code and the player's own are answered here with a notice, before the delegate or
    // the server hears of them.
    if (code.empty()) {
        showNotice("请先输入好友的邀请码");
        return;
    }
    if (code == UserManager::sharedUserManager()->userModelGetUserPromotCode()) {
        showNotice("不能添加自己为好友");
        return;
    }
    if (delegate_)
        delegate_->userRankLayerNetworkRequest(RequestType_FriendApplication, 0, code);
    GameRequestManager* requests = GameRequestManager::shareRequestManager();
    requests->setDelegate(this);
    waitingFor_ = RequestType_FriendApplication;
    requests->requestAddFriendApplication(code);
}

void UserRankLayer::requestDataBegin(_RequestServerType type) {
    // The panel notes what it waits for when it sends, so the start of a request needs no
    // handling.
    static_cast<void>(type);
}

void UserRankLayer::requestDataFinished(bool success, _RequestServerType type,
                                        orv::Dictionary* reply) {
    // This also drops a repeated answer: after the first one waitingFor_ is None or already names
    // the next request.
    if (type != waitingFor_)
        return;
    // Must come before the switch: some cases send the next request, which sets the delegate and
    // waitingFor_ again, and a release after them would cancel that wait.
    releaseRequestDelegate();
    switch (type) {
        case RequestType_UserRank:
            // On failure the old lists and dataArrived_ stay as they are; a success with a null
            // reply empties both rankings.
            if (success)
                setRankData(reply ? reply->dictionaryForKey("rankUsers") : nullptr);
            // The applications are asked for after the ranking either way.
            sendRequest(RequestType_FriendApplicationList);
            break;
        case RequestType_FriendApplicationList:
            // A failed request keeps the applications already held.
            if (success)
                setFriendApplicationData(reply ? reply->dictionaryForKey("askForFriends")
                                               : nullptr);
            break;
        case RequestType_DealWithFriendApplication:
            showNotice(success ? "已处理好友申请" : "好友申请未能处理");
            // A new friend joins the friends' ranking; the answered
            // application leaves the list.
            requestRankingData();
            break;
        case RequestType_FriendApplication:
            showNotice(success ? "好友申请已发送" : "好友申请未能发送");
            // After a failure the code stays in the box, so the player can send it again without
            // retyping it.
            if (success)
                codeBox_->setText("");
            break;
        default:
            break;
    }
}

void UserRankLayer::releaseRequestDelegate() {
    if (waitingFor_ == RequestType_None)
        return;
    waitingFor_ = RequestType_None;
    GameRequestManager* requests = GameRequestManager::peekRequestManager();
    // Another object may have registered itself since; its registration must survive, so only the
    // panel's own is cleared.
    if (requests && requests->getDelegate() == this)
        requests->setDelegate(nullptr);
}

// --- the invitation ------------------------------------------------------------------------

void UserRankLayer::shareInvitation() {
    const std::string text =
        invitationText(UserManager::sharedUserManager()->userModelGetUserPromotCode());
    SinaWeiboX* weibo = SinaWeiboX::getInstance();
    // Set before the share starts, since both the login result and the share result come back
    // through the delegate.
    weibo->setDelegate(this);
    weibo->sinaWeiboXShareMessage(text);
}

// With result 1 the delegate stays set, because the result of the share itself is still to come
// through sinaWeiboXRequestCallback.
void UserRankLayer::sinaWeiboXLoginCallback(int result) {
    // A refused or cancelled login ends the share.
    if (result != 1) {
        releaseSocialDelegate();
        showNotice("消息：新浪微博分享失败");
    }
}

void UserRankLayer::sinaWeiboXLogoutCallback(int result) {
    static_cast<void>(result);
}

void UserRankLayer::sinaWeiboXRequestCallback(int request, int result) {
    // Answers to other requests leave the delegate in place, as the share's result may still be
    // due.
    if (request != SinaRequestType_ShareMessage)
        return;
    releaseSocialDelegate();
    showNotice(result == 1 ? "消息：新浪微博分享成功" : "消息：新浪微博分享失败");
}

void UserRankLayer::releaseSocialDelegate() {
    // Asking the social side must not make it: it may be gone already.
    if (SinaWeiboX* weibo = SinaWeiboX::peekInstance()) {
        if (weibo->getDelegate() == this)
            weibo->setDelegate(nullptr);
    }
}

void UserRankLayer::showNotice(const std::string& text) {
    // One label holds the notices, so a new text replaces the last one.
    noticeLabel_->setString(text);
}
