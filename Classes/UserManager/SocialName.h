#pragma once

#include <cstddef>
#include <string>

// The player's social name as the server takes it: well-formed UTF-8 of at
// most 64 bytes. The server refuses a longer name at every login, and the
// name is sent again at every login, so a name that does not fit would lock
// the player out for good.
//
// Invariants:
// - fitted() always answers well-formed UTF-8 of at most kMaxBytes bytes,
//   cut only between characters.
// - A name that already fits comes back unchanged.
class SocialName {
public:
    static constexpr std::size_t kMaxBytes = 64;

    // True when `text` is well-formed UTF-8 (no stray continuation bytes, no
    // overlong forms, no surrogates, nothing beyond U+10FFFF).
    static bool isWellFormedUtf8(const std::string& text);
    // `text` with every byte that does not belong to a well-formed
    // character dropped, cut at the last character that ends within
    // kMaxBytes.
    static std::string fitted(const std::string& text);

    SocialName() = delete;
};
