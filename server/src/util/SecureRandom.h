#pragma once

// SecureRandom: tokens and codes from the operating system's generator.

#include <cstdint>
#include <string>

namespace gameserver {

// Random values from the operating system's generator, for tokens, transaction
// ids and invitation codes that a client must not be able to guess.
class SecureRandom {
public:
    // `byteCount` random bytes written as uppercase hexadecimal digits.
    static std::string hexToken(std::size_t byteCount);
    // `length` characters drawn from an alphabet without look-alike letters.
    static std::string code(std::size_t length);
    static std::uint64_t next64();
};

}  // namespace gameserver
