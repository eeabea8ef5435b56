/*
 * Draws and checks the random ids; for example, a draw of 0x0012abcd adds "0012abcd", because
 * every nibble is written from the top down and leading zeros stay, so four draws fill kLength
 * exactly.
 */
#include "NetworkManager/RequestId.h"

#include <cstdint>

#include "orv/platform/Random.h"

std::string RequestId::make() {
    static const char digits[] = "0123456789abcdef";
    std::string id;
    id.reserve(kLength);
    for (int draw = 0; draw < 4; ++draw) {
        std::uint32_t bits = orv::random::arc4random();
        for (int shift = 28; shift >= 0; shift -= 4)
            id += digits[(bits >> shift) & 0xf];
    }
    return id;
}

bool RequestId::isWellFormed(const std::string& text) {
    if (text.size() != kLength)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
