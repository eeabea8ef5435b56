#pragma once

#include <memory>
#include <string>

namespace orv {
class Dictionary;
class String;
}  // namespace orv

class SinaWeiboXDelegate;
class SocialSdk;

// The parts of the social identity the game keeps.
enum SocialDataType {
    SocialDataType_Login = 1,
    SocialDataType_SocialPID = 2,
    SocialDataType_UserID = 3,
    SocialDataType_UserToken = 4,
    SocialDataType_SocialName = 5,
    SocialDataType_SocialLocation = 6,
};

// The requests the game makes of the social network.
enum _SinaRequestType {
    SinaRequestType_None = 0,
    SinaRequestType_UserInfo = 1,
    SinaRequestType_FriendsList = 2,
    SinaRequestType_FollowersList = 3,
    SinaRequestType_ShareMessage = 4,
    SinaRequestType_ShareMessageAndImage = 5,
};

// The settings key of a social data type; null for a type without one.
const char* convetEnumerToString(int type);
// Stores `text` under the type's key (the access token in the protected
// credential store, never the settings file); false for a type without key
// or when it could not be stored.
bool saveSocialData(int type, const std::string& text);
// The stored text of `type`, autoreleased; "0" for an empty login state or
// social id; null for a type without key.
orv::String* getSocialData(int type);

// The game's one object facing the social network's kit. The game calls its
// request operations; the kit calls its result operations, which store the
// identity and tell the delegate.
// Invariants:
// - A request that needs the network logged in waits as the pending request
//   (with its texts) while the kit logs in, and is made again right after
//   the login succeeds; a request's result, success or error, clears it.
// - Every callback goes to the delegate only when one is set.
// Does not retain the delegate. Owns the kit.
class SinaWeiboX {
public:
    static SinaWeiboX* getInstance();
    // Released by the panels that used it when they close; the kit is kept
    // for the next one.
    static void destroyInstance();
    // Installs the kit the requests go to (the desktop's stand-in window by
    // default); takes ownership.
    static void setSdk(std::unique_ptr<SocialSdk> sdk);
    // The object when it exists; null otherwise.
    static SinaWeiboX* peekInstance();

    SinaWeiboXDelegate* getDelegate() const { return delegate_; }
    // Does not retain the delegate.
    void setDelegate(SinaWeiboXDelegate* delegate) { delegate_ = delegate; }
    int getPendingRequest() const { return pendingRequest_; }
    const std::string& getPendingMessage() const { return pendingMessage_; }
    const std::string& getPendingImagePath() const { return pendingImagePath_; }
    SocialSdk* getSdk() const { return sdk_.get(); }

    // --- requests, from the game ----------------------------------------------------
    void sinaWeiboXLogin();
    void sinaWeiboXLogout();
    void sinaWeiboXGetFriendsList();
    void sinaWeiboXGetFollowersList();
    void sinaWeiboXShareMessage(const std::string& text);
    void sinaWeiboXShareMessageAndImage(const std::string& text, const std::string& image);

    // --- results, from the kit -----------------------------------------------------------
    void sinaWeiboXLoginSuccessfully();
    void sinaWeiboXLoginFailed(const std::string& reason);
    void sinaWeiboXCancelLogin();
    void sinaWeiboXAccessTokenError(const std::string& reason);
    void sinaWeiboXLogoutSuccessfully();
    void sinaWeiboXRequestSuccessfully(int request, int kind, orv::Dictionary* result);
    void sinaWeiboXRequestError(int request, const std::string& reason);

    // True while the stored login state says logged in.
    static bool isLoggedIn();

private:
    SinaWeiboX();
    ~SinaWeiboX();
    // The pending request made now when logged in, after a login otherwise.
    void makeOrLogIn();
    void makePendingRequest();
    void clearPending();

    SinaWeiboXDelegate* delegate_ = nullptr;
    int pendingRequest_ = SinaRequestType_None;
    std::string pendingMessage_;
    std::string pendingImagePath_;
    std::unique_ptr<SocialSdk> sdk_;
};
