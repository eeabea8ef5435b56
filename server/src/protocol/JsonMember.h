#pragma once

// JsonMember: setting an object member whose name is a string literal.
// The name is kept by pointer, so it must outlive the value: literals only.

#include <json/json.h>

#include <utility>

namespace gameserver {

// Sets a member named by a literal without copying the name: replies the
// server builds for every request hold dozens of such members.
inline void putMember(Json::Value& object, const char* literalName, Json::Value value) {
    object[Json::StaticString(literalName)] = std::move(value);
}

}  // namespace gameserver
