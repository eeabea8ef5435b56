#include "game/RequestId.h"

#include "game/Refusal.h"

namespace gameserver {

namespace RequestId {

namespace {

constexpr std::size_t kLength = 32;
const std::string kTokenMember = "\"UserToken\":\"";

// Tokens are the server's own hexadecimal texts: nothing to escape.
bool plain(const std::string& token) {
    if (token.empty()) {
        return false;
    }
    for (char c : token) {
        bool digit = c >= '0' && c <= '9';
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!digit && !letter) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool wellFormed(const std::string& text) {
    if (text.size() != kLength) {
        return false;
    }
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        bool letter = c >= 'a' && c <= 'f';
        if (!digit && !letter) {
            return false;
        }
    }
    return true;
}

std::string field(const RequestFields& fields) {
    if (!fields.has("RequestID")) {
        return {};
    }
    std::string id = fields.text("RequestID", kLength);
    if (!wellFormed(id)) {
        throw Refusal("RequestID must be 32 lowercase hexadecimal characters");
    }
    return id;
}

std::string keptReply(const std::string& reply, const std::string& token) {
    if (!plain(token)) {
        return reply;
    }
    // Inside a JSON text a quote that ends a member name cannot be part of
    // a string value (there it is escaped), so this finds the member itself.
    std::string member = kTokenMember + token + "\"";
    std::string kept = reply;
    for (std::size_t at = kept.find(member); at != std::string::npos;
         at = kept.find(member, at + kTokenMember.size())) {
        kept.erase(at + kTokenMember.size(), token.size());
    }
    return kept;
}

std::string repeatedReply(const std::string& kept, const std::string& token) {
    if (!plain(token)) {
        return kept;
    }
    std::string empty = kTokenMember + "\"";
    std::string reply = kept;
    for (std::size_t at = reply.find(empty); at != std::string::npos;
         at = reply.find(empty, at + empty.size() + token.size())) {
        reply.insert(at + kTokenMember.size(), token);
    }
    return reply;
}

}  // namespace RequestId

}  // namespace gameserver
