#pragma once

#include <functional>
#include <string>

#include "NetworkManager/GameRequestManagerDelegate.h"
#include "orv/base/Ref.h"
#include "orv/net/HttpRequest.h"

namespace orv {
class Dictionary;
class HttpClient;
class HttpResponse;
}  // namespace orv

// The one object that talks to the game server. Each request operation
// builds a message (a JSON envelope around the request's content), enciphers
// it with the request key into uppercase hexadecimal and posts it to the
// server's endpoint through the engine's HTTP client. The JSON reply is
// routed by its own "RequestCmd" to the one registered delegate.
//
// Request flow, common to every request operation:
//   1. the current request type becomes the request's type;
//   2. with the network down nothing happens and nobody is told; with the
//      network up a request other than a login (1), a resource check (13), a
//      reset (17, 18) or a skipped video (19) needs a logged-in user record,
//      else the delegate hears requestDataFinished(false, type, null);
//   3. a request that carries the user's token needs one, else nothing is
//      sent ("you must login first") and nobody is told;
//   4. the content and envelope are built and sent (requestServer).
//
// Invariants:
// - The last message built is kept, text and tag, for requestLastRequestAgain;
//   a retry sends byte for byte the same body.
// - The endpoint is the deployment setting until the user record is logged in
//   and names a valid "ServerUrl"; then it is that URL.
// - An HTTP failure, and a reply that is not a JSON object carrying
//   "RequestCmd", post "RequestErrorNotification" (object: the manager) and
//   tell no delegate.
// - Request texts and tokens are never written to the log.
// - Does not retain the delegate: whoever registers clears it before going.
// Main thread only; the HTTP transfer itself runs on the client's thread.
class GameRequestManager : public orv::Ref {
public:
    static const char* const kRequestErrorNotification;

    // Made on first use.
    static GameRequestManager* shareRequestManager();
    // Drops the manager; answers still on their way to it are ignored.
    static void destroyInstance();
    // The manager if it exists, without making one.
    static GameRequestManager* peekRequestManager();

    virtual bool init();

    virtual _RequestServerType getCurRequestType() const { return curRequestType_; }
    virtual GameRequestManagerDelegate* getDelegate() const { return delegate_; }
    // Does not retain the delegate.
    virtual void setDelegate(GameRequestManagerDelegate* delegate) { delegate_ = delegate; }

    // The message kept for a retry (empty before the first).
    const std::string& getLastRequestText() const { return lastRequestText_; }
    const std::string& getLastRequestTag() const { return lastRequestTag_; }
    _RequestServerType getLastRequestType() const { return lastRequestType_; }

    // The device's network state.
    bool networkIsWell();
    // Step 2 of the request flow for the current request type.
    bool checkRequestIsValid();
    // Keeps `text` and `tag` as the last request and, with the network up,
    // tells the delegate requestDataBegin and posts the enciphered text.
    // The method is always POST.
    void requestServer(orv::HttpRequest::Type method, const std::string& text,
                       const std::string& tag);
    // The HTTP client's answer to a message (on the main thread).
    void requestFinished(orv::HttpClient* client, orv::HttpResponse* response);
    // Sends the kept message again under the kept tag, as a request of the
    // type it was made for.
    void requestLastRequestAgain();
    // With logins made offline on record, reports their count (type 16).
    // A request kept before the report stays the kept one (and the current
    // request type stays), so a retry never re-sends the report instead.
    void sendUserRecord_LoginNoNet();

    // The endpoint messages go to now.
    std::string currentServerUrl() const;

    // --- the request catalogue -----------------------------------------------------------
    void userLogin();
    void requestCardData(int usedProps, int mainChapter, int subChapter, int bonusTag);
    // `record` is the result record of the game; borrowed.
    void postPlayerScores(orv::Dictionary* record);
    // Sends nothing: the delegate hears requestDataFinished(true, 5, null).
    void restartGameRequest();
    // Takes over one reference to `dict`: the caller hands it retained and
    // does not release it; the manager releases it once the message is built
    // (or refused). Its entries are sent with "NewTransaction" (a fresh
    // request id: the purchase's, and a carrier payment's order id) and
    // "NewTransaction1" (its check value) added.
    void postPurchaseInfo(orv::Dictionary* dict);
    // `dict` is borrowed.
    void requestLevelFriendRankInfo(orv::Dictionary* dict);
    void requestUserRankInfo(int allCount, int friendCount);
    void requestUserImmortalSkill();
    void requestAddFriendApplication(const std::string& text);
    void requestCheckApplicationFriendsList();
    void requestDealWithFriendApplication(int accept, const std::string& askId);
    void requestCheckNewResources();
    // A usage event; `code` is the command (2001 main layer, 2002 .. 2015
    // tutorial steps).
    void requestForBIAction(int code);
    void requestPlayerLoginSignIn();
    // 1 resets the tutorial data, 2 the map data; other values send nothing.
    void resetUserData(int which);
    void postSkipVideo(float seconds);

protected:
    GameRequestManager() = default;

private:
    enum class TokenKind { Empty, UserToken, DeviceMac };

    // Steps 1 to 4 of the request flow; `content` is built only when the
    // message goes out.
    void sendRequest(_RequestServerType type, int command, const char* tag, TokenKind token,
                     const std::function<std::string()>& content);
    void tellDelegate(bool success, _RequestServerType type, orv::Dictionary* reply);
    void postRequestError();
    void dispatchReply(orv::Dictionary* reply);
    static std::string deviceMacAddress();

    std::string lastRequestText_;
    std::string lastRequestTag_;
    _RequestServerType curRequestType_ = RequestType_None;
    GameRequestManagerDelegate* delegate_ = nullptr;
    // The type the kept message was made for, restored by a retry.
    _RequestServerType lastRequestType_ = RequestType_None;
    unsigned long serial_ = 0;
};
