/*
 * Turns game requests into enciphered posts and routes the JSON answers back to one delegate.
 * sendRequest records the type, checks network, login and token, and passes the built envelope to
 * requestServer, which keeps it for a retry and sends it. The response callback leads to
 * requestFinished, which parses the answer, and on to dispatchReply, which updates the player and
 * map records before the delegate hears of it. There is one current type for the whole manager,
 * not one per message, so an answer is matched by its own command number.
 */
#include "NetworkManager/GameRequestManager.h"

#include <new>

#include "HelperClass/DeploymentSettings.h"
#include "HelperClass/StringCipher.h"
#include "NetworkManager/RequestEnvelope.h"
#include "NetworkManager/ZJson.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"
#include "orv/net/HttpClient.h"
#include "orv/net/HttpResponse.h"
#include "orv/services/NotificationCenter.h"

using orv::Dictionary;

const char* const GameRequestManager::kRequestErrorNotification = "RequestErrorNotification";

namespace {

GameRequestManager* sharedManager = nullptr;
// Tells answers meant for a manager that was dropped from those for the
// current one.
unsigned long managerSerial = 0;

// The command of the offline-login report's answer, which no screen awaits.
constexpr int kCommandLoginNoNet = 2016;

// A type without a case here needs a logged-in user, so a new request is refused before login
// unless it is added.
bool goesOutWithoutLogin(_RequestServerType type) {
    switch (type) {
        case RequestType_UserLogin:
        case RequestType_CheckNewResources:
        case RequestType_ResetTutorialData:
        case RequestType_ResetMapData:
        case RequestType_SkipVideo:
            return true;
        default:
            return false;
    }
}

// The request type a reply's command answers; RequestType_None for a
// command no screen hears.
_RequestServerType typeForCommand(int command) {
    switch (command) {
        // Zero is a real command, so a missing "RequestCmd" cannot be told by its number;
        // requestFinished tests for the key beforehand.
        case 0:
            return RequestType_UserLogin;
        case 100:
            return RequestType_CardData;
        case 200:
            return RequestType_GameResult;
        case 110:
            return RequestType_PurchaseInfo;
        case 400:
            return RequestType_LevelFriendRank;
        case 410:
            return RequestType_UserRank;
        case 510:
            return RequestType_ImmortalSkill;
        case 303:
            return RequestType_FriendApplication;
        case 301:
            return RequestType_FriendApplicationList;
        case 302:
            return RequestType_DealWithFriendApplication;
        case 1004:
            return RequestType_CheckNewResources;
        case 600:
            return RequestType_LoginSignIn;
        case 1001:
            return RequestType_ResetTutorialData;
        case 1002:
            return RequestType_ResetMapData;
        // dispatchReply stops at this value without calling the delegate, so a new request whose
        // screen awaits an answer needs its own case above.
        default:
            return RequestType_None;
    }
}

}  // namespace

// --- life -------------------------------------------------------------------------------

GameRequestManager* GameRequestManager::shareRequestManager() {
    // Returns null when allocation or init fails; the pointer is reset then, so the next call
    // tries again.
    if (!sharedManager) {
        sharedManager = new (std::nothrow) GameRequestManager();
        if (sharedManager && !sharedManager->init()) {
            delete sharedManager;
            sharedManager = nullptr;
        }
    }
    return sharedManager;
}

void GameRequestManager::destroyInstance() {
    ORV_SAFE_RELEASE_NULL(sharedManager);
}

GameRequestManager* GameRequestManager::peekRequestManager() {
    return sharedManager;
}

bool GameRequestManager::init() {
    // The first manager gets 1 and one made after destroyInstance gets 2, so a callback that
    // captured 1 no longer matches.
    serial_ = ++managerSerial;
    return true;
}

// --- the request flow ----------------------------------------------------------------------

bool GameRequestManager::networkIsWell() {
    return getNetConnectionState();
}

// Judges curRequestType_, not a parameter, so the caller must set that field first.
bool GameRequestManager::checkRequestIsValid() {
    if (!networkIsWell())
        return false;
    if (goesOutWithoutLogin(curRequestType_))
        return true;
    if (UserManager::sharedUserManager()->userModelGetUserLogin())
        return true;
    ORV_LOG_INFO("未登录，请求 %d 不能发送", curRequestType_);
    tellDelegate(false, curRequestType_, nullptr);
    return false;
}

void GameRequestManager::sendRequest(_RequestServerType type, int command, const char* tag,
                                     TokenKind token, const std::function<std::string()>& content) {
    // Set even if the request is then refused, whereas lastRequestType_ changes only in
    // requestServer; the two can therefore differ.
    curRequestType_ = type;
    if (!checkRequestIsValid())
        return;
    // Stays empty for TokenKind::Empty; the envelope still has its "UserToken" member, holding an
    // empty string.
    std::string userToken;
    if (token == TokenKind::UserToken) {
        userToken = UserManager::sharedUserManager()->userModelGetUserToken();
        // Leaving here keeps the previous message as the one a retry would send.
        if (userToken.empty()) {
            ORV_LOG_WARNING("you must login first (%s)", tag);
            return;
        }
    } else if (token == TokenKind::DeviceMac) {
        userToken = deviceMacAddress();
    }
    std::string text = RequestEnvelope::build(command, userToken, content());
    requestServer(orv::HttpRequest::Type::POST, text, tag);
}

std::string GameRequestManager::currentServerUrl() const {
    UserManager* user = UserManager::sharedUserManager();
    if (user->userModelGetUserLogin()) {
        const std::string& url = user->userModelGetNewServerURL();
        if (DeploymentSettings::isValidServerUrl(url))
            return url;
        if (!url.empty())
            ORV_LOG_WARNING("用户数据中的服务器地址无效，使用默认地址");
    }
    return DeploymentSettings::getInstance().getServerUrl();
}

void GameRequestManager::requestServer(orv::HttpRequest::Type method, const std::string& text,
                                       const std::string& tag) {
    lastRequestText_ = text;
    lastRequestTag_ = tag;
    lastRequestType_ = curRequestType_;
    // A retry enters here without passing checkRequestIsValid, so this is its only network test.
    // The message is stored above first, so it can be retried even when this test stops it.
    if (!networkIsWell())
        return;
    if (delegate_)
        delegate_->requestDataBegin(curRequestType_);

    auto body = Encrypt(text.c_str(), DeploymentSettings::getInstance().getRequestKey().c_str());
    if (!body) {
        ORV_LOG_ERROR("请求 %s 无法加密", tag.c_str());
        // The delegate has already heard requestDataBegin and gets no requestDataFinished for this
        // message, so the notification is what tells listeners that it ended.
        postRequestError();
        return;
    }
    orv::HttpRequest* request = orv::HttpRequest::create();
    // Looked up at each send and not kept with the message, so a retry may go to another address
    // than the first attempt if the user record changed in between.
    request->setUrl(currentServerUrl());
    if (method != orv::HttpRequest::Type::POST)
        ORV_LOG_WARNING("请求 %s 只能用 POST 发送", tag.c_str());
    request->setRequestType(orv::HttpRequest::Type::POST);
    // The body is hexadecimal, two digits for each byte of text: a 300-byte message posts 600
    // bytes. The length is computed, not measured, so it holds only while the cipher adds no
    // padding or prefix.
    request->setRequestData(body.get(), text.size() * 2);
    request->setHeaders({"Content-Type: text/plain; charset=us-ascii"});
    request->setTag(tag);
    // The callback captures this number instead of the manager, so a message in flight neither
    // keeps the manager alive nor touches a deleted one.
    unsigned long serial = serial_;
    request->setResponseCallback([serial](orv::HttpClient* client, orv::HttpResponse* response) {
        // The manager may have been dropped while the message travelled.
        if (sharedManager && sharedManager->serial_ == serial)
            sharedManager->requestFinished(client, response);
    });
    ORV_LOG_DEBUG("发送请求 %s (类型 %d)", tag.c_str(), curRequestType_);
    orv::HttpClient::getInstance()->send(request);
}

void GameRequestManager::requestFinished(orv::HttpClient*, orv::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        ORV_LOG_WARNING("请求 %s 失败: %s", response ? response->getTag().c_str() : "?",
                        response ? response->getErrorBuffer().c_str() : "no response");
        postRequestError();
        return;
    }
    JsonObject_Type kind = JsonObject_None;
    orv::RefPtr<orv::Ref> parsed = ZJson::getObjectFromJsonStr(response->getResponseData(), kind);
    // A bare pointer into the object that parsed holds, so parsed must stay in scope until
    // dispatchReply returns.
    auto* reply = kind == JsonObject_Dictionary ? dynamic_cast<Dictionary*>(parsed.get()) : nullptr;
    // A reply that is not an object, or does not say what it answers, cannot
    // be routed: the player gets the retry offer as for a lost answer.
    if (!reply || !reply->objectForKey("RequestCmd")) {
        ORV_LOG_WARNING("请求 %s 的回复不是有效的 JSON 对象", response->getTag().c_str());
        postRequestError();
        return;
    }
    // The manager stays alive for the dispatch even if a delegate drops it.
    orv::RefPtr<GameRequestManager> self(this);
    dispatchReply(reply);
}

void GameRequestManager::dispatchReply(Dictionary* reply) {
    bool success = reply->boolForKey("Result");
    int command = reply->intForKey("RequestCmd");
    ORV_LOG_DEBUG("收到回复 命令 %d 结果 %d", command, success ? 1 : 0);
    // Must precede the type lookup, which has no case for 2016 and would drop the answer without
    // resetting the stored count.
    if (command == kCommandLoginNoNet) {
        GameSettings::setInteger(settings_keys::kUserLoginNoNet, 0);
        return;
    }
    _RequestServerType type = typeForCommand(command);
    if (type == RequestType_None)
        return;
    // The level scores' and the result's replies carry that level's
    // statistics; the records keep them for the map and the level card.
    if (success)
        UserManager::sharedUserManager()->keepLevelStatistics(reply);
    if (type == RequestType_LevelFriendRank) {
        // Handed to the map before tellDelegate, so a screen that reads the ranking from the map
        // manager inside requestDataFinished finds the new one.
        Dictionary* ranking = Dictionary::createWithDictionary(reply);
        GameWorldMapManager::getInstance()->setLevelFriendRankInfo(ranking);
    }
    tellDelegate(success, type, reply);
    // Comes after the delegate call, so whatever the delegate stored from the login answer is in
    // place when the report is made.
    if (type == RequestType_UserLogin)
        sendUserRecord_LoginNoNet();
}

void GameRequestManager::requestLastRequestAgain() {
    if (lastRequestText_.empty()) {
        ORV_LOG_WARNING("没有可以重发的请求");
        return;
    }
    // If card data (2) was kept and a user ranking (8) was then refused, the current type is 8;
    // restoring 2 makes requestDataBegin name the message really being sent.
    curRequestType_ = lastRequestType_;
    // Copies: requestServer keeps them again as the last request.
    std::string text = lastRequestText_;
    std::string tag = lastRequestTag_;
    // Login and token are not checked again, and the text still carries the token it was built
    // with.
    requestServer(orv::HttpRequest::Type::POST, text, tag);
}

void GameRequestManager::tellDelegate(bool success, _RequestServerType type, Dictionary* reply) {
    if (delegate_)
        delegate_->requestDataFinished(success, type, reply);
}

void GameRequestManager::postRequestError() {
    orv::NotificationCenter::getInstance()->postNotification(kRequestErrorNotification, this);
}

std::string GameRequestManager::deviceMacAddress() {
    return getDeviceMacAddress();
}
