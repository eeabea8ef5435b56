#pragma once

// RequestFields: the typed, range-checked fields of a request's inner content.

#include <json/json.h>

#include <cstdint>
#include <string>

namespace gameserver {

// The inner content of a request ("RequestJsonString") read as the game
// writes it: a JSON object whose values are texts. Numbers are accepted as
// decimal texts or as JSON integers; anything else is refused.
class RequestFields {
public:
    // Throws Refusal when the text is not a JSON object.
    static RequestFields parse(const std::string& text);
    explicit RequestFields(Json::Value object) : object_(std::move(object)) {}

    bool has(const char* key) const { return object_.isMember(key); }
    // Throw Refusal when the field is missing, ill-typed or out of range.
    int integer(const char* key, int low, int high) const;
    std::int64_t integer64(const char* key) const;
    std::string text(const char* key, std::size_t maxLength) const;
    const Json::Value& raw(const char* key) const { return object_[key]; }

private:
    Json::Value object_;
};

}  // namespace gameserver
