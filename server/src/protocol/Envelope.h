#pragma once

// Envelope: one request body deciphered and split into command, token and content.

#include <string>

namespace gameserver {

// One request as the game sends it: an enciphered JSON object with exactly
// the members "RequestCmd", "UserToken" and "RequestJsonString", all strings.
struct Envelope {
    int command = 0;
    std::string token;
    std::string content;

    enum class Error { None, NotHex, NotJson, BadShape };

    static Error parse(const std::string& body, const std::string& key, Envelope& envelope);
    static const char* describe(Error error);
};

}  // namespace gameserver
