/*
 * Stands between the game and a replaceable social kit. A request is noted as pending and made at
 * once when the saved login flag is "1"; otherwise the kit's login is started and
 * sinaWeiboXLoginSuccessfully() makes the request afterwards. Results come back through the
 * methods at the end, which update the saved data and tell the delegate, if there is one. There is
 * one pending slot, so a new request replaces one still waiting for a login.
 */
#include "Social/SinaWeiboX.h"

#include "Social/DesktopSocialSdk.h"
#include "Social/SinaWeiboXDelegate.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"

namespace {

SinaWeiboX* instance = nullptr;
// A kit installed before the object exists waits here.
std::unique_ptr<SocialSdk>& waitingSdk() {
    static std::unique_ptr<SocialSdk> sdk;
    return sdk;
}

}  // namespace

// Gives the settings key of a kind of data, or null for an unknown kind. The same keys are looked
// up in the kit's user info reply, so changing one affects both the saved data and the reading of
// that reply.
const char* convetEnumerToString(int type) {
    switch (type) {
        case SocialDataType_Login:
            return settings_keys::kSocialLogin;
        case SocialDataType_SocialPID:
            return settings_keys::kSocialPID;
        case SocialDataType_UserID:
            return settings_keys::kSocialUserID;
        case SocialDataType_UserToken:
            return settings_keys::kSocialUserToken;
        case SocialDataType_SocialName:
            return settings_keys::kSocialName;
        case SocialDataType_SocialLocation:
            return settings_keys::kSocialLocation;
        default:
            return nullptr;
    }
}

bool saveSocialData(int type, const std::string& text) {
    const char* key = convetEnumerToString(type);
    // An unknown type fails here before the settings are touched.
    return key && GameSettings::saveSocialData(key, text);
}

orv::String* getSocialData(int type) {
    const char* key = convetEnumerToString(type);
    if (!key)
        return nullptr;
    std::string text = GameSettings::loadSocialData(key);
    // A login flag or PID not saved yet reads as "0"; the other kinds come back as an empty
    // string. Null is returned only for an unknown type.
    if (text.empty() && (type == SocialDataType_Login || type == SocialDataType_SocialPID))
        text = "0";
    return orv::String::create(text);
}

SinaWeiboX::SinaWeiboX() {
    // Moving the kit out leaves the waiting place empty; when nothing was waiting, the desktop kit
    // is used.
    sdk_ = std::move(waitingSdk());
    if (!sdk_)
        sdk_ = std::make_unique<DesktopSocialSdk>();
}

SinaWeiboX::~SinaWeiboX() = default;

SinaWeiboX* SinaWeiboX::getInstance() {
    if (!instance)
        instance = new SinaWeiboX();
    return instance;
}

SinaWeiboX* SinaWeiboX::peekInstance() {
    return instance;
}

void SinaWeiboX::destroyInstance() {
    // The installed kit outlives the object: the next one takes it up.
    if (instance)
        waitingSdk() = std::move(instance->sdk_);
    // The kit has been moved out by now; deleting first would destroy it along with the object.
    delete instance;
    instance = nullptr;
}

// With the object alive the new kit takes over at once and the old one is destroyed; otherwise it
// waits for the constructor to pick it up.
void SinaWeiboX::setSdk(std::unique_ptr<SocialSdk> sdk) {
    if (instance)
        instance->sdk_ = std::move(sdk);
    else
        waitingSdk() = std::move(sdk);
}

bool SinaWeiboX::isLoggedIn() {
    orv::String* login = getSocialData(SocialDataType_Login);
    // Only the exact text "1" counts as logged in, so a flag that was never saved, read as "0",
    // does not.
    return login && login->getString() == "1";
}

// --- requests ------------------------------------------------------------------------------

void SinaWeiboX::sinaWeiboXLogin() {
    sdk_->login();
}

void SinaWeiboX::sinaWeiboXLogout() {
    sdk_->logout();
}

void SinaWeiboX::sinaWeiboXGetFriendsList() {
    // Clearing first keeps the text and image of an earlier share from staying with a request that
    // has none.
    clearPending();
    pendingRequest_ = SinaRequestType_FriendsList;
    makeOrLogIn();
}

void SinaWeiboX::sinaWeiboXGetFollowersList() {
    clearPending();
    pendingRequest_ = SinaRequestType_FollowersList;
    makeOrLogIn();
}

void SinaWeiboX::sinaWeiboXShareMessage(const std::string& text) {
    clearPending();
    pendingRequest_ = SinaRequestType_ShareMessage;
    pendingMessage_ = text;
    makeOrLogIn();
}

void SinaWeiboX::sinaWeiboXShareMessageAndImage(const std::string& text, const std::string& image) {
    clearPending();
    pendingRequest_ = SinaRequestType_ShareMessageAndImage;
    pendingMessage_ = text;
    pendingImagePath_ = image;
    makeOrLogIn();
}

// When a login is needed, the request stays in the pending fields and is made from
// sinaWeiboXLoginSuccessfully().
void SinaWeiboX::makeOrLogIn() {
    if (isLoggedIn())
        makePendingRequest();
    else
        sdk_->login();
}

void SinaWeiboX::makePendingRequest() {
    // The kit may answer at once; it reads copies.
    const std::string message = pendingMessage_;
    const std::string image = pendingImagePath_;
    switch (pendingRequest_) {
        case SinaRequestType_FriendsList:
            sdk_->getFriendsList();
            break;
        case SinaRequestType_FollowersList:
            sdk_->getFollowersList();
            break;
        case SinaRequestType_ShareMessage:
            sdk_->shareMessage(message);
            break;
        case SinaRequestType_ShareMessageAndImage:
            sdk_->shareMessageAndImage(message, image);
            break;
        // A login the player asked for directly has nothing pending and ends here without a
        // request.
        default:
            break;
    }
}

void SinaWeiboX::clearPending() {
    pendingRequest_ = SinaRequestType_None;
    pendingMessage_.clear();
    pendingImagePath_.clear();
}

// --- results -------------------------------------------------------------------------------

void SinaWeiboX::sinaWeiboXLoginSuccessfully() {
    // Saved before the delegate hears of it, so that isLoggedIn() already reflects the login
    // inside the callback.
    saveSocialData(SocialDataType_Login, "1");
    if (delegate_)
        delegate_->sinaWeiboXLoginCallback(1);
    makePendingRequest();
}

void SinaWeiboX::sinaWeiboXLoginFailed(const std::string& reason) {
    ORV_LOG_WARNING("社交网络登录失败: %s", reason.c_str());
    // The login callback's codes are 1 for success, 0 for a cancelled login, -1 for a failed one
    // and -2 for an access token error.
    if (delegate_)
        delegate_->sinaWeiboXLoginCallback(-1);
}

void SinaWeiboX::sinaWeiboXCancelLogin() {
    if (delegate_)
        delegate_->sinaWeiboXLoginCallback(0);
}

void SinaWeiboX::sinaWeiboXAccessTokenError(const std::string& reason) {
    ORV_LOG_WARNING("社交网络的授权失效: %s", reason.c_str());
    if (delegate_)
        delegate_->sinaWeiboXLoginCallback(-2);
}

void SinaWeiboX::sinaWeiboXLogoutSuccessfully() {
    saveSocialData(SocialDataType_Login, "0");
    if (delegate_)
        delegate_->sinaWeiboXLogoutCallback(1);
}

void SinaWeiboX::sinaWeiboXRequestSuccessfully(int request, int kind, orv::Dictionary* result) {
    static_cast<void>(kind);
    // Cleared before the delegate is called: a request started from within the callback fills the
    // pending fields anew, and clearing later would wipe it.
    clearPending();
    if (request == SinaRequestType_UserInfo && result) {
        // The login flag is not among these; it changes only with the login and logout results.
        const int types[] = {SocialDataType_SocialLocation, SocialDataType_SocialName,
                             SocialDataType_SocialPID, SocialDataType_UserID,
                             SocialDataType_UserToken};
        for (int type : types) {
            const char* key = convetEnumerToString(type);
            // A key absent from the reply leaves the value saved earlier as it is.
            if (result->objectForKey(key))
                saveSocialData(type, result->stringForKey(key));
        }
    }
    // Comes after the saving, so the delegate can read the new user info with getSocialData().
    if (delegate_)
        delegate_->sinaWeiboXRequestCallback(request, 1);
}

void SinaWeiboX::sinaWeiboXRequestError(int request, const std::string& reason) {
    ORV_LOG_WARNING("社交网络请求 %d 失败: %s", request, reason.c_str());
    // Drops the failed request, so a later login does not make it again.
    clearPending();
    if (delegate_)
        delegate_->sinaWeiboXRequestCallback(request, -1);
}
