#pragma once

#include <cstddef>
#include <string>

// The id of one user action that changes the player's record on the server.
//
// Invariants:
// - An id is 32 lowercase hexadecimal characters: 128 bits drawn from the
//   engine's arc4random seam, four draws written most significant first.
// - One id is made per user action (one call of a request operation); a
//   retry of that action re-sends the kept message, id included, so the
//   server can tell a repeat from a new action and apply it once.
class RequestId {
public:
    static constexpr std::size_t kLength = 32;

    // A fresh id.
    static std::string make();
    // True for a text of the id's form.
    static bool isWellFormed(const std::string& text);

    RequestId() = delete;
};
