#pragma once

// sha256Hex: the digest tokens and receipts are stored as.

#include <string>

namespace gameserver {

// SHA-256 of a byte string, as 64 lowercase hexadecimal digits. Tokens and
// payment receipts are stored only as this digest, never in the clear.
std::string sha256Hex(const std::string& data);

}  // namespace gameserver
