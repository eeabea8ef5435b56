#pragma once

// RequestId: the id a record-changing request carries, and the key its reply is kept under.

#include <string>

#include "game/RequestFields.h"

namespace gameserver {

// A record-changing request carries an id made once per user action and
// kept across the client's retries: 32 lowercase hexadecimal characters.
// The server applies each id once per player and answers a repeat with the
// reply it kept.
struct ReplayKey {
    // Empty when the request carries no id: it is applied as it comes.
    std::string key;
    // The refusal for a request that reuses the key with another command or
    // body.
    const char* mismatch = "this RequestID was used for another request";
    // A field left out when two bodies are compared: a level result is the
    // same result whatever id the client gave its sending.
    const char* ignoredField = nullptr;
};

namespace RequestId {

// Whether the text has the id's form.
bool wellFormed(const std::string& text);
// The "RequestID" field: empty when absent; throws Refusal when it is
// present but not of the id's form.
std::string field(const RequestFields& fields);

// A reply as it is kept: the player's token, which the store otherwise
// holds only as a digest, is cut out ("UserToken" left empty).
std::string keptReply(const std::string& reply, const std::string& token);
// A kept reply as it is answered again: the token of the request that
// repeats it put back, so that the same token gets the same bytes.
std::string repeatedReply(const std::string& kept, const std::string& token);

}  // namespace RequestId

}  // namespace gameserver
