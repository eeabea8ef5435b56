#pragma once

namespace orv {
class Dictionary;
}

// The requests the game makes of its server. Value 4 belongs to no request.
enum _RequestServerType {
    RequestType_None = 0,
    RequestType_UserLogin = 1,
    RequestType_CardData = 2,
    RequestType_GameResult = 3,
    // Restarting a game sends no message.
    RequestType_RestartGame = 5,
    RequestType_PurchaseInfo = 6,
    RequestType_LevelFriendRank = 7,
    RequestType_UserRank = 8,
    RequestType_ImmortalSkill = 9,
    RequestType_FriendApplication = 10,
    RequestType_FriendApplicationList = 11,
    RequestType_DealWithFriendApplication = 12,
    RequestType_CheckNewResources = 13,
    RequestType_UsageEvent = 14,
    RequestType_LoginSignIn = 15,
    RequestType_LoginNoNet = 16,
    RequestType_ResetTutorialData = 17,
    RequestType_ResetMapData = 18,
    RequestType_SkipVideo = 19,
};

// Told by GameRequestManager about the requests of whoever registered last.
// Both operations do nothing unless overridden.
class GameRequestManagerDelegate {
public:
    virtual ~GameRequestManagerDelegate() = default;

    // Just before the message of a request of `type` is sent.
    virtual void requestDataBegin(_RequestServerType type) { (void)type; }
    // The server's answer to a request of `type`, or a refusal made on the
    // device (then `reply` is null). `reply` is borrowed for the call.
    virtual void requestDataFinished(bool success, _RequestServerType type,
                                     orv::Dictionary* reply) {
        (void)success;
        (void)type;
        (void)reply;
    }
};
