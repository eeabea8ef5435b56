#pragma once

// The server's side of the game's body cipher, check value and request key.

#include <cstdint>
#include <string>

namespace gameserver {

// The server's side of the game's body cipher and check value. Both are the
// game's own functions, shared so that the two can never drift apart.

// The request key the game ships with; the server's default.
std::string defaultRequestKey();
// Whether the game can use a key: 7 printable ASCII characters.
bool isUsableRequestKey(const std::string& key);

// Deciphers a request body (uppercase hexadecimal of the RC4 cipher text).
// False when the body is empty, of odd length or holds any other character.
bool decipherBody(const std::string& hex, const std::string& key, std::string& text);

// The inverse, used by tests and the load tool to speak like the game.
std::string encipherBody(const std::string& text, const std::string& key);

// The keyless check value the game sends beside a transaction id. False for a
// text of 15 characters or fewer, which has none.
bool checkValue(const std::string& text, std::int64_t& value);

}  // namespace gameserver
