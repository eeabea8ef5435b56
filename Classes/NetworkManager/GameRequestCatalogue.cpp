// The request operations of GameRequestManager: for each request of the game,
// its type, command, tag, what goes into "UserToken" and the content of
// "RequestJsonString". Every operation goes through the common request flow
// (GameRequestManager.cpp). Numbers inside contents are decimal texts.
//
// A request that changes the player's record carries the id of the user
// action that made it (RequestId): "NewTransaction" for a purchase,
// "RequestID" in the content for the others. The id is made when the message
// is built, once per call; a retry re-sends the kept message, id included.

#include <cstdio>

#include "HelperClass/StringCipher.h"
#include "NetworkManager/GameRequestManager.h"
#include "NetworkManager/RequestEnvelope.h"
#include "NetworkManager/RequestId.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/SocialName.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"

using orv::Dictionary;
using orv::RefPtr;

namespace {

std::string decimal(int value) {
    return std::to_string(value);
}

// A stored item of the social identity, with the text sent when none is
// stored.
std::string socialData(const char* key, const char* whenNone = "") {
    std::string value = GameSettings::loadSocialData(key);
    return value.empty() ? whenNone : value;
}

// The device system text is "<phone type>=<system version>"; without the
// separator the whole text is taken as the version.
void splitDeviceSystem(const std::string& text, std::string& phoneType, std::string& version) {
    std::size_t separator = text.find('=');
    if (separator == std::string::npos) {
        phoneType.clear();
        version = text;
        return;
    }
    phoneType = text.substr(0, separator);
    version = text.substr(separator + 1);
}

// The content of a record-changing request: `fields` (none when null, left
// as they are) and a fresh "RequestID".
std::string withRequestId(const Dictionary* fields = nullptr) {
    RefPtr<Dictionary> content =
        fields ? Dictionary::createWithDictionary(fields) : Dictionary::create();
    content->setString(RequestId::make(), "RequestID");
    return RequestEnvelope::contentOf(content.get());
}

std::string loginContent() {
    RefPtr<Dictionary> content = Dictionary::create();
    std::string phoneType;
    std::string systemVersion;
    splitDeviceSystem(getDeviceSystem(), phoneType, systemVersion);
    content->setString(decimal(getPlatformType()), "ActiveAppID");
    content->setString(getDeviceLanguage(), "DeviceLanguage");
    content->setString(getDeviceMacAddress(), "DeviceMacID");
    content->setString(getDeviceProcessID(), "DeviceProcessID");
    content->setString(getDeviceModel(), "DeviceModel");
    content->setString(systemVersion, "DeviceSystem");
    content->setString(phoneType, "PhoneTypeName");
    content->setString(socialData(settings_keys::kSocialPID, "0"), "NSocialPID");
    content->setString("", "SocialCity");
    content->setString("", "SocialDescription");
    content->setString(socialData(settings_keys::kSocialLocation), "SocialLocation");
    content->setString("", "SocialProvince");
    content->setString(socialData(settings_keys::kSocialUserToken), "UserToken");
    content->setString(socialData(settings_keys::kSocialLogin, "0"), "BLogin");
    // A name stored before names were fitted is fitted on its way out.
    content->setString(SocialName::fitted(socialData(settings_keys::kSocialName)), "SocialName");
    content->setString(socialData(settings_keys::kSocialUserID), "UserID");
    return RequestEnvelope::contentOf(content.get());
}

}  // namespace

void GameRequestManager::userLogin() {
    sendRequest(RequestType_UserLogin, 0, "LoginRequest", TokenKind::Empty, loginContent);
}

void GameRequestManager::requestCardData(int usedProps, int mainChapter, int subChapter,
                                         int bonusTag) {
    sendRequest(RequestType_CardData, 100, "GetCardsRequest", TokenKind::UserToken, [&] {
        RefPtr<Dictionary> content = Dictionary::create();
        content->setString(decimal(usedProps), "UsedProps");
        content->setString(decimal(mainChapter), "mainChapter");
        content->setString(decimal(subChapter), "subChapter");
        content->setString(decimal(bonusTag), "BonusTag");
        return RequestEnvelope::contentOf(content.get());
    });
}

void GameRequestManager::postPlayerScores(Dictionary* record) {
    ORV_ASSERT(record, "没有要提交的游戏结果");
    sendRequest(RequestType_GameResult, 200, "PostScoreRequest", TokenKind::UserToken,
                [record] { return withRequestId(record); });
}

void GameRequestManager::restartGameRequest() {
    curRequestType_ = RequestType_RestartGame;
    tellDelegate(true, RequestType_RestartGame, nullptr);
}

void GameRequestManager::postPurchaseInfo(Dictionary* dict) {
    // The caller's reference is ours now; it goes whatever the flow decides.
    RefPtr<Dictionary> handedOver(dict);
    ORV_SAFE_RELEASE(dict);
    sendRequest(
        RequestType_PurchaseInfo, 110, "PurchaseInfoRequest", TokenKind::UserToken, [&handedOver] {
            RefPtr<Dictionary> content = handedOver
                                             ? Dictionary::createWithDictionary(handedOver.get())
                                             : Dictionary::create();
            // The purchase's id; a carrier payment's order id too.
            std::string transaction = RequestId::make();
            std::optional<std::int64_t> check = encryptInputString(transaction.c_str());
            char checkText[24] = "";
            if (check)
                std::snprintf(checkText, sizeof checkText, "%lld", static_cast<long long>(*check));
            content->setString(transaction, "NewTransaction");
            content->setString(checkText, "NewTransaction1");
            return RequestEnvelope::contentOf(content.get());
        });
}

void GameRequestManager::requestLevelFriendRankInfo(Dictionary* dict) {
    sendRequest(RequestType_LevelFriendRank, 400, "GetLevelFriendRankInfo", TokenKind::UserToken,
                [dict] { return RequestEnvelope::contentOf(dict); });
}

void GameRequestManager::requestUserRankInfo(int allCount, int friendCount) {
    sendRequest(RequestType_UserRank, 410, "QueryUserRankInfo", TokenKind::UserToken, [&] {
        RefPtr<Dictionary> content = Dictionary::create();
        content->setString(decimal(allCount), "TopAllUserCount");
        content->setString(decimal(friendCount), "TopFriendCount");
        return RequestEnvelope::contentOf(content.get());
    });
}

void GameRequestManager::requestUserImmortalSkill() {
    sendRequest(RequestType_ImmortalSkill, 510, "UserImmortalSkill", TokenKind::UserToken,
                [] { return withRequestId(); });
}

void GameRequestManager::requestAddFriendApplication(const std::string& text) {
    sendRequest(RequestType_FriendApplication, 303, "FriendApplication", TokenKind::UserToken,
                [&text] { return text; });
}

void GameRequestManager::requestCheckApplicationFriendsList() {
    sendRequest(RequestType_FriendApplicationList, 301, "CheckFriendsApplicationList",
                TokenKind::UserToken, [] { return std::string(); });
}

void GameRequestManager::requestDealWithFriendApplication(int accept, const std::string& askId) {
    sendRequest(RequestType_DealWithFriendApplication, 302, "kDealWithFriendApplication",
                TokenKind::UserToken, [&] {
                    RefPtr<Dictionary> content = Dictionary::create();
                    content->setString(askId, "nAskID");
                    content->setString(decimal(accept), "nAccept");
                    return withRequestId(content.get());
                });
}

void GameRequestManager::requestCheckNewResources() {
    sendRequest(RequestType_CheckNewResources, 1004, "CheckNewResources", TokenKind::Empty,
                [] { return std::string("0"); });
}

void GameRequestManager::requestForBIAction(int code) {
    sendRequest(RequestType_UsageEvent, code, "RequestForBI", TokenKind::DeviceMac,
                [] { return std::string(); });
}

void GameRequestManager::requestPlayerLoginSignIn() {
    sendRequest(RequestType_LoginSignIn, 600, "PlayerLoginSignIn", TokenKind::UserToken,
                [] { return withRequestId(); });
}

void GameRequestManager::sendUserRecord_LoginNoNet() {
    int count = GameSettings::getInteger(settings_keys::kUserLoginNoNet);
    if (count < 1)
        return;
    // The report goes out beside whatever the login reply started (the
    // resource check): that request stays the kept one, so the player's
    // retry after its failure re-sends it and not the report.
    std::string keptText = lastRequestText_;
    std::string keptTag = lastRequestTag_;
    _RequestServerType keptType = lastRequestType_;
    _RequestServerType current = curRequestType_;
    sendRequest(RequestType_LoginNoNet, 2016, "RequestForBI", TokenKind::Empty, [count] {
        RefPtr<Dictionary> content = Dictionary::create();
        content->setString(getDeviceMacAddress(), "DeviceMacID");
        content->setString(decimal(count), "LoginCount");
        return RequestEnvelope::contentOf(content.get());
    });
    if (keptText.empty())
        return;
    lastRequestText_ = keptText;
    lastRequestTag_ = keptTag;
    lastRequestType_ = keptType;
    curRequestType_ = current;
}

void GameRequestManager::resetUserData(int which) {
    if (which == 1) {
        sendRequest(RequestType_ResetTutorialData, 1001, "ResetUserTutorialData", TokenKind::Empty,
                    [] { return getDeviceMacAddress(); });
    } else if (which == 2) {
        sendRequest(RequestType_ResetMapData, 1002, "ResetUserMapData", TokenKind::Empty,
                    [] { return getDeviceMacAddress(); });
    } else {
        ORV_ASSERT(which == 1 || which == 2, "重置数据只能是 1 (新手引导) 或 2 (地图)");
    }
}

void GameRequestManager::postSkipVideo(float seconds) {
    sendRequest(RequestType_SkipVideo, 1003, "PostSkipVideo", TokenKind::Empty, [seconds] {
        char position[64];
        std::snprintf(position, sizeof position, "%f", static_cast<double>(seconds));
        return getDeviceMacAddress() + "/" + position;
    });
}
