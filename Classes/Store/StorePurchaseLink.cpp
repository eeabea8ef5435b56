/*
 * Carries one purchase at a time to the server and reports its outcome through the handler.
 * Sending or retrying makes the link the request manager's delegate and an observer of request
 * errors. A reply, an error notification or a dead network then leads to a single finish, which
 * detaches the link before calling the handler. A lost purchase stays marked as sent so that it
 * can be retried.
 */
#include "Store/StorePurchaseLink.h"

#include "NetworkManager/GameRequestManager.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/SystemGoodsModel.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/services/NotificationCenter.h"

StorePurchaseLink::StorePurchaseLink(orv::Ref* owner, Handler handler)
    : owner_(owner), handler_(std::move(handler)) {}

// Detaches from the manager and the notification center, whose callbacks hold a bare pointer to
// this link. The handler is not called.
StorePurchaseLink::~StorePurchaseLink() {
    stop();
}

orv::Dictionary* StorePurchaseLink::item(const SystemGoodsModel* goods, int count,
                                         const std::string& receipt) {
    orv::Dictionary* entry = orv::Dictionary::create();
    entry->setString(std::to_string(goods->getGoodsTag()), "GoodsTag");
    entry->setString(std::to_string(goods->getFeeType()), "FeeType");
    entry->setString(std::to_string(count), "BuyCount");
    entry->setString(receipt, "RequestVerifyJsonString");
    // The type follows from the receipt: "3" with one, "1" without.
    entry->setString(receipt.empty() ? "1" : "3", "IAPType");
    return entry;
}

void StorePurchaseLink::send(orv::Array* items) {
    if (waiting_)
        return;
    orv::Dictionary* purchase = orv::Dictionary::create();
    purchase->setObject(items, "BuyGoodsItems");
    // Waiting starts before the post, so an answer arriving during the call is not dropped by
    // finish. The handler may therefore run before send returns.
    begin();
    sent_ = true;
    // The manager takes over this reference.
    purchase->retain();
    GameRequestManager::shareRequestManager()->postPurchaseInfo(purchase);
    // With the network down nothing is sent and nobody is told.
    if (waiting_ && !GameRequestManager::shareRequestManager()->networkIsWell())
        finish(Outcome::kLost, nullptr);
}

// The manager repeats whatever it sent last, so a retry is allowed only while that is still a
// purchase.
bool StorePurchaseLink::canRetry() const {
    GameRequestManager* requests = GameRequestManager::peekRequestManager();
    return sent_ && requests && requests->getLastRequestType() == RequestType_PurchaseInfo;
}

void StorePurchaseLink::retry() {
    if (waiting_ || !canRetry())
        return;
    begin();
    GameRequestManager::shareRequestManager()->requestLastRequestAgain();
    if (waiting_ && !GameRequestManager::shareRequestManager()->networkIsWell())
        finish(Outcome::kLost, nullptr);
}

void StorePurchaseLink::begin() {
    waiting_ = true;
    GameRequestManager::shareRequestManager()->setDelegate(this);
    // The flag keeps the observer from being added twice, which would report one error twice.
    if (!observing_) {
        observing_ = true;
        orv::NotificationCenter::getInstance()->addObserver(
            owner_, [this](orv::Ref*) { finish(Outcome::kLost, nullptr); },
            GameRequestManager::kRequestErrorNotification);
    }
}

void StorePurchaseLink::stop() {
    waiting_ = false;
    if (observing_) {
        observing_ = false;
        orv::NotificationCenter::getInstance()->removeObserver(
            owner_, GameRequestManager::kRequestErrorNotification);
    }
    GameRequestManager* requests = GameRequestManager::peekRequestManager();
    // Gives up the delegate slot only if this link still holds it, so another delegate set
    // meanwhile stays.
    if (requests && requests->getDelegate() == this)
        requests->setDelegate(nullptr);
}

void StorePurchaseLink::requestDataFinished(bool success, _RequestServerType type,
                                            orv::Dictionary* reply) {
    // Answers to other requests leave the wait running.
    if (type != RequestType_PurchaseInfo)
        return;
    // A success without a reply counts as refused, so the handler must accept a null reply here
    // too.
    if (!success || !reply) {
        finish(Outcome::kRefused, reply);
        return;
    }
    // The server's record of the player replaces ours.
    if (orv::Dictionary* info = reply->dictionaryForKey("userBaseInfo")) {
        info->setString("1", "UserLogin");
        UserManager::sharedUserManager()->userManagerSetUserInfoData(info);
    }
    finish(Outcome::kBought, reply);
}

void StorePurchaseLink::finish(Outcome outcome, orv::Dictionary* reply) {
    // The first outcome wins; later ones find waiting_ cleared and are ignored.
    if (!waiting_)
        return;
    // Stopping first lets the handler send or retry at once, since both return early while
    // waiting_ is set.
    stop();
    // A purchase refused or applied is done with; only a lost one is sent again.
    if (outcome != Outcome::kLost)
        sent_ = false;
    handler_(outcome, reply);
}
