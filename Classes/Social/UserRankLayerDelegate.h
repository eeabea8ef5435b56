#pragma once

#include <string>

class UserRankLayer;

// Told by the ranking panel when it has closed and when the player asks for
// a friend request (10, `text` the other player's invitation code) or answers
// an application (12, `value` 1 agree or 0 refuse, `text` the application's
// id). The panel made the request already; the map need do nothing more.
class UserRankLayerDelegate {
public:
    virtual ~UserRankLayerDelegate() = default;
    virtual void userRankLayerClosed(UserRankLayer* layer) = 0;
    virtual void userRankLayerNetworkRequest(int type, int value, const std::string& text) {
        static_cast<void>(type);
        static_cast<void>(value);
        static_cast<void>(text);
    }
};
