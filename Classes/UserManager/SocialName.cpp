/*
 * Checks and trims UTF-8 text one character at a time. Both public functions walk the bytes
 * through characterLength(), which answers 1 to 4 for a well-formed character and 0 otherwise; the
 * check stops at the first 0, while the trimming skips that byte and goes on.
 */
#include "UserManager/SocialName.h"

namespace {

// The length of the well-formed character that starts at `at`, or 0 when
// the bytes there do not form one.
std::size_t characterLength(const std::string& text, std::size_t at) {
    auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // overlong below U+0800
        else if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;  // overlong below U+10000
        else if (lead == 0xF4)
            high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    // Only the second byte can have a narrowed range, picked by the lead: E0 80 fails because 80
    // is below A0.
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = at + 2; i < at + length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

}  // namespace

bool SocialName::isWellFormedUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = characterLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string SocialName::fitted(const std::string& text) {
    std::string name;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = characterLength(text, at);
        if (length == 0) {
            ++at;
            continue;
        }
        // Ends the walk instead of trying later characters: with 63 bytes kept, a 2-byte character
        // stops it even if a 1-byte one follows.
        if (name.size() + length > kMaxBytes)
            break;
        name.append(text, at, length);
        at += length;
    }
    return name;
}
