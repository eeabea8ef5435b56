/*
 * Builds the JSON text of a message from its command, token and content.
 */
#include "NetworkManager/RequestEnvelope.h"

#include "NetworkManager/ZJson.h"
#include "orv/base/Dictionary.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"

std::string RequestEnvelope::build(int command, const std::string& userToken,
                                   const std::string& content) {
    orv::RefPtr<orv::Dictionary> envelope = orv::Dictionary::create();
    envelope->setString(std::to_string(command), "RequestCmd");
    envelope->setString(userToken, "UserToken");
    // Content that is already JSON goes in as a string and is escaped: {"a":"1"} becomes
    // "{\"a\":\"1\"}", so the receiver parses twice.
    envelope->setString(content, "RequestJsonString");
    return ZJson::dictionaryConvertToJsonStr(envelope.get());
}

std::string RequestEnvelope::contentOf(const orv::Dictionary* inner) {
    return ZJson::dictionaryConvertToJsonStr(inner);
}
