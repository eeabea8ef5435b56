/*
 * Parses a request's inner JSON and hands out its fields by key, checked for type and limits.
 * parse makes sure the value is an object, which the later lookups rely on. Each failed check
 * throws a Refusal that names at most the key, not the value sent.
 */
#include "game/RequestFields.h"

#include "game/Refusal.h"
#include "protocol/JsonText.h"

namespace gameserver {

RequestFields RequestFields::parse(const std::string& text) {
    Json::Value object;
    // Valid JSON that is not an object, such as an array or a bare number, is refused too.
    if (!JsonText::parse(text, object) || !object.isObject()) {
        throw Refusal("RequestJsonString is not a JSON object");
    }
    return RequestFields(std::move(object));
}

std::int64_t RequestFields::integer64(const char* key) const {
    // Checked first so that a missing field gets its own message instead of a type error.
    if (!object_.isMember(key)) {
        throw Refusal(std::string("the request lacks ") + key);
    }
    const Json::Value& value = object_[key];
    std::int64_t number = 0;
    if (value.isString() && JsonText::parseInt64(value.asString(), number)) {
        return number;
    }
    // isIntegral() also holds for whole numbers beyond 64 bits, which
    // asInt64() would throw on.
    if (value.isInt64() && !value.isBool()) {
        return value.asInt64();
    }
    throw Refusal(std::string(key) + " is not a whole number");
}

int RequestFields::integer(const char* key, int low, int high) const {
    std::int64_t number = integer64(key);
    // Both limits are allowed. The comparison is made in 64 bits before narrowing, so 4294967297
    // is refused rather than turned into 1.
    if (number < low || number > high) {
        throw Refusal(std::string(key) + " is out of range");
    }
    return static_cast<int>(number);
}

std::string RequestFields::text(const char* key, std::size_t maxLength) const {
    if (!object_.isMember(key)) {
        throw Refusal(std::string("the request lacks ") + key);
    }
    const Json::Value& value = object_[key];
    if (!value.isString()) {
        throw Refusal(std::string(key) + " is not a text");
    }
    std::string result = value.asString();
    // Counts bytes, not characters, so a non-ASCII letter in UTF-8 uses up more than one. Exactly
    // maxLength still passes.
    if (result.size() > maxLength) {
        throw Refusal(std::string(key) + " is too long");
    }
    return result;
}

}  // namespace gameserver
