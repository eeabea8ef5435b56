/*
 * Turns a request body into an Envelope in stages: decipher to text, parse as a JSON object, check
 * the three members, convert the command to a number. Each stage has its own Error, which
 * describe() turns into a message.
 */
#include "protocol/Envelope.h"

#include <json/json.h>

#include <memory>

#include "protocol/JsonText.h"
#include "protocol/WireCipher.h"

namespace gameserver {

Envelope::Error Envelope::parse(const std::string& body, const std::string& key,
                                Envelope& envelope) {
    std::string text;
    if (!decipherBody(body, key, text)) {
        return Error::NotHex;
    }
    Json::Value root;
    if (!JsonText::parse(text, root) || !root.isObject()) {
        // Also what a body enciphered under another key looks like.
        return Error::NotJson;
    }
    // On a missing member operator[] yields a null value, which then fails the isString() checks.
    const Json::Value& command = root["RequestCmd"];
    const Json::Value& token = root["UserToken"];
    const Json::Value& content = root["RequestJsonString"];
    if (!command.isString() || !token.isString() || !content.isString()) {
        return Error::BadShape;
    }
    int number = 0;
    if (!JsonText::parseInt(command.asString(), number)) {
        return Error::BadShape;
    }
    // Written only after every check has passed, so a failed parse leaves the caller's envelope as
    // it was.
    envelope.command = number;
    envelope.token = token.asString();
    envelope.content = content.asString();
    return Error::None;
}

const char* Envelope::describe(Error error) {
    switch (error) {
        case Error::None:
            return "ok";
        case Error::NotHex:
            return "the body is not uppercase hexadecimal";
        case Error::NotJson:
            return "the body does not decipher to a JSON object";
        case Error::BadShape:
            return "the envelope lacks RequestCmd, UserToken or RequestJsonString as texts";
    }
    // Reached only by a value outside the enumerators.
    return "unreadable body";
}

}  // namespace gameserver
