#pragma once

#include <string>

namespace orv {
class Dictionary;
}

// The text of one message to the game server: a JSON object with exactly the
// three string members "RequestCmd" (the command number in decimal),
// "UserToken" and "RequestJsonString" (the request's content: the JSON text
// of an inner object, or a plain text), written by ZJson like every inner
// object, so that every value on the wire is a JSON string.
class RequestEnvelope {
public:
    static std::string build(int command, const std::string& userToken, const std::string& content);
    // The JSON text of an inner object (the styled text ZJson writes).
    static std::string contentOf(const orv::Dictionary* inner);

    RequestEnvelope() = delete;
};
