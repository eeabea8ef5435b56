/*
 * Turns bytes from getrandom into hexadecimal tokens, codes and 64-bit numbers. Each public method
 * goes through fill, which fills the whole buffer or throws, so no partly filled value is
 * returned.
 */
#include "util/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace gameserver {

namespace {

// getrandom may deliver fewer bytes than asked, so the loop continues at done; a call interrupted
// by a signal is repeated.
void fill(unsigned char* out, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        ssize_t got = getrandom(out + done, length - done, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("the system random generator failed");
        }
        done += static_cast<std::size_t>(got);
    }
}

}  // namespace

std::string SecureRandom::hexToken(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    fill(bytes.data(), bytes.size());
    static const char* kDigits = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(byteCount * 2);
    for (unsigned char b : bytes) {
        // High half first: byte 0xAF becomes "AF".
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0xf]);
    }
    return hex;
}

std::string SecureRandom::code(std::size_t length) {
    // 32 symbols, so one byte maps to one symbol without bias.
    static const char* kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::vector<unsigned char> bytes(length);
    fill(bytes.data(), bytes.size());
    std::string text;
    text.reserve(length);
    for (unsigned char b : bytes) {
        // Each symbol stands for 8 of the 256 byte values: byte 37 gives 37 & 31 = 5, the letter
        // F.
        text.push_back(kAlphabet[b & 31]);
    }
    return text;
}

std::uint64_t SecureRandom::next64() {
    std::uint64_t value = 0;
    fill(reinterpret_cast<unsigned char*>(&value), sizeof value);
    return value;
}

}  // namespace gameserver
