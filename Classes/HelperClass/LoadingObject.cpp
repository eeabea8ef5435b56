/*
 * Turns a queue of request types into server requests and feeds each reply into the player's
 * records. startNetworkMission takes the queue and startOneNetworkMission pops one type and sends
 * its request. The reply comes back from the request manager in requestDataFinished, which applies
 * it and calls goOn for the next type. So the chain is driven by replies, and it ends in
 * networkMissionEnd, with true for an exhausted queue and false for a login or card-data reply
 * that could not be applied.
 */
#include "HelperClass/LoadingObject.h"

#include <new>

#include "NetworkManager/CardDataReply.h"
#include "NetworkManager/GameRequestManager.h"
#include "NetworkManager/GameRequestModel.h"
#include "NetworkManager/LoginReply.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/LevelModel.h"
#include "UserManager/UserModel/TreasureModel.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"

using orv::Array;
using orv::Dictionary;

LoadingObject* LoadingObject::createLoadingObject() {
    return orv::createAutoreleased(new (std::nothrow) LoadingObject(), &LoadingObject::init);
}

LoadingObject::~LoadingObject() {
    ORV_SAFE_RELEASE_NULL(queue_);
    // The delegate is cleared only if it is still this object, because another one may have
    // registered in the meantime and must keep its replies.
    GameRequestManager* manager = GameRequestManager::peekRequestManager();
    if (manager && manager->getDelegate() == this)
        manager->setDelegate(nullptr);
}

bool LoadingObject::init() {
    return orv::Node::init();
}

void LoadingObject::setGameRequestModel(GameRequestModel* queue) {
    if (queue == queue_)
        return;
    // The new queue is retained before the old one is released, so that letting go of the old one
    // cannot free the new one on the way.
    ORV_SAFE_RETAIN(queue);
    ORV_SAFE_RELEASE(queue_);
    queue_ = queue;
}

// --- running the queue ---------------------------------------------------------------------

void LoadingObject::startNetworkMission(GameRequestModel* queue) {
    if (!ORV_CHECK(queue, "空的请求队列model"))
        return;
    setGameRequestModel(queue);
    // An empty queue counts as success, and the delegate hears of it before this call returns.
    if (queue_->isEnd()) {
        networkMissionEnd(this, true);
        return;
    }
    startOneNetworkMission();
}

void LoadingObject::startOneNetworkMission() {
    if (!queue_ || queue_->isEnd())
        return;
    // The queue must outlive a step whose reply arrives at once (a restart).
    orv::RefPtr<GameRequestModel> keep(queue_);
    // The type leaves the queue before its request goes out. When the reply reaches goOn() the
    // queue therefore holds just the steps still to come, and a retry of the current step must
    // come from the request manager.
    switch (queue_->pop()) {
        case RequestType_UserLogin:
            loadingAppData();
            break;
        case RequestType_CardData:
            loadingLevelData();
            break;
        case RequestType_GameResult:
            loadingSendGameEndData();
            break;
        case RequestType_RestartGame:
            loadingGameRestart();
            break;
        case RequestType_CheckNewResources:
            loadingRequestNewAssets();
            break;
        default:
            ORV_LOG_WARNING("请求队列中有无法处理的请求类型");
            break;
    }
}

void LoadingObject::networkMissionEnd(LoadingObject* /*sender*/, bool result) {
    if (delegate_)
        delegate_->loadingObjectEnd(this, result);
}

void LoadingObject::registerWithRequestManager() {
    // Repeated before each request rather than done once, so the reply lands here even if another
    // object became the delegate since the last step.
    GameRequestManager::shareRequestManager()->setDelegate(this);
}

void LoadingObject::loadingAppData() {
    registerWithRequestManager();
    GameRequestManager::shareRequestManager()->userLogin();
}

void LoadingObject::loadingLevelData() {
    registerWithRequestManager();
    UserManager* user = UserManager::sharedUserManager();
    GameRequestManager* manager = GameRequestManager::shareRequestManager();
    // A new player has no game under way, so one is started on map 1 at the current task level and
    // that level also serves as the treasure tag: level 4 requests (0, 1, 4, 4). Other players
    // request what their game record names.
    if (user->userModelGetUserIsNew()) {
        int level = user->userModelGetUserCurTaskLevelCount();
        user->gameSceneNewGame(1, level, 0);
        manager->requestCardData(0, 1, level, level);
        return;
    }
    manager->requestCardData(0, user->gameModelGetGameMapTag(), user->gameModelGetGameLevelTag(),
                             user->gameModelGetTaskTreasureTag());
}

void LoadingObject::loadingSendGameEndData() {
    registerWithRequestManager();
    GameRequestManager::shareRequestManager()->postPlayerScores(
        UserManager::sharedUserManager()->gameModelGetGameEndData());
}

void LoadingObject::loadingGameRestart() {
    registerWithRequestManager();
    GameRequestManager::shareRequestManager()->restartGameRequest();
}

void LoadingObject::loadingRequestNewAssets() {
    registerWithRequestManager();
    GameRequestManager::shareRequestManager()->requestCheckNewResources();
}

// --- replies ------------------------------------------------------------------------------------

void LoadingObject::requestDataBegin(_RequestServerType) {}

void LoadingObject::requestDataFinished(bool success, _RequestServerType type, Dictionary* reply) {
    // A delegate may let go of this object while it hears the outcome.
    orv::RefPtr<LoadingObject> self(this);
    switch (type) {
        case RequestType_UserLogin:
            // Returning here skips goOn(), so the later steps stay in the queue. Once a retry of
            // the login is applied, goOn() carries on with them.
            if (!applyLoginReply(reply)) {
                networkMissionEnd(this, false);
                return;
            }
            break;
        case RequestType_CardData:
            if (!applyCardDataReply(success, reply)) {
                networkMissionEnd(this, false);
                return;
            }
            break;
        case RequestType_GameResult:
            // A failed result does not stop the queue: nothing is returned, and goOn() follows in
            // either case.
            applyGameResultReply(success, reply);
            break;
        case RequestType_RestartGame:
            UserManager::sharedUserManager()->gameSceneRestartGame();
            break;
        case RequestType_LevelFriendRank:
            // No step of the queue sends this request, so its reply must not move the queue
            // forward.
            return;
        case RequestType_CheckNewResources:
            // With a delegate the queue waits, and a missing reply is passed on as a null list.
            // Without one nobody could act on the list, so the queue simply goes on.
            if (delegate_) {
                delegate_->loadingObjectGetNewAssetsEnd(
                    this, reply ? reply->arrayForKey("ClientResources") : nullptr);
                return;
            }
            break;
        default:
            break;
    }
    goOn();
}

void LoadingObject::goOn() {
    // Each reply starts at most one further request, so two steps are not sent side by side from
    // here.
    if (queue_ && !queue_->isEnd()) {
        startOneNetworkMission();
        return;
    }
    networkMissionEnd(this, true);
}

bool LoadingObject::applyLoginReply(Dictionary* reply) {
    // The reply's result is not consulted: whatever user data it carries is
    // the truth. Without user data there is nothing to apply.
    if (!applyLoginReplyToRecords(reply)) {
        ORV_LOG_WARNING("登录回复中没有用户数据, 用户数据保持不变");
        return false;
    }

    Dictionary* phoneCards = reply->dictionaryForKey("phoneCards");
    Array* cards = phoneCards ? phoneCards->arrayForKey("phoneCards") : nullptr;
    // The user data has been applied by now, so a reply without a card list still counts as a
    // success.
    if (!cards)
        return true;
    int count = static_cast<int>(cards->count());
    for (int i = 0; i < count; ++i) {
        auto* card = dynamic_cast<Dictionary*>(cards->objectAtIndex(static_cast<std::size_t>(i)));
        if (!card)
            continue;
        // Positions count from 1 and skipped entries keep theirs: if the second of three entries
        // is not a dictionary, the calls carry 1 of 3 and 3 of 3.
        MMStoreSetPlatformIsVaide(card->intForKey("PhoneCardName"), card->intForKey("IsAvailable"),
                                  i + 1, count);
    }
    return true;
}

bool LoadingObject::applyCardDataReply(bool success, Dictionary* reply) {
    // The success flag is tested first, so the reply of a failed request never reaches the game
    // record.
    if (!success || !applyCardDataReplyToGameRecord(reply)) {
        ORV_LOG_WARNING("关卡数据请求失败或数据不完整, 游戏数据保持不变");
        return false;
    }
    return true;
}

void LoadingObject::applyGameResultReply(bool success, Dictionary* reply) {
    if (!success)
        return;
    UserManager* user = UserManager::sharedUserManager();
    int level = user->gameModelGetGameLevelTag();
    // Collected treasures are marked on the map before the user data is looked at, so the marks
    // stay even when the reply carries none. The level comes from the game record, not from the
    // reply.
    if (LevelModel* levelModel = user->gameModelGetLevelModel()) {
        if (Array* treasures = levelModel->getTreasureModelArray()) {
            for (orv::Ref* entry : *treasures) {
                auto* treasure = dynamic_cast<TreasureModel*>(entry);
                if (treasure && treasure->getTreasureHaveCollect())
                    GameWorldMapManager::getInstance()->setMapTreasureState(
                        level, treasure->getTreasureTag(), true);
            }
        }
    }
    // A result reply without user data keeps the record: replacing it with
    // an empty one would log the player out.
    Dictionary* userInfo = reply ? reply->dictionaryForKey("userBaseInfo") : nullptr;
    if (!userInfo) {
        ORV_LOG_WARNING("结果回复中没有用户数据, 用户数据保持不变");
        return;
    }
    // The entry is added before the dictionary is handed over, so the data that replaces the user
    // record already carries it.
    userInfo->setString("1", "UserLogin");
    user->userManagerSetUserInfoData(userInfo);
}
