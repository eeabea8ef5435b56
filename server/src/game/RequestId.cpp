#include "game/RequestId.h"

#include "game/Refusal.h"

namespace gameserver {

namespace RequestId {

namespace {

constexpr std::size_t kLength = 32;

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

}  // namespace RequestId

}  // namespace gameserver
