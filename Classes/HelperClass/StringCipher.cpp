/*
 * Turns texts into RC4 cipher written as hexadecimal and back, and computes a 64-bit check value
 * for a text. Encrypt runs the bytes through RC4 and then ByteToHex; Decrypt goes the other way
 * through HexToByte and the same RC4, because the cipher is its own inverse. The check value
 * stands apart and uses no key. The functions share no state between calls.
 */
#include "HelperClass/StringCipher.h"

#include <cstring>
#include <utility>

#include "orv/base/Log.h"

namespace {

constexpr std::size_t kStateSize = 256;
constexpr std::size_t kShortestCheckedText = 16;
constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

const char kHexDigits[] = "0123456789ABCDEF";

// 0..15 for 0-9 and A-F; -1 for anything else, lowercase included, because
// the wire form is uppercase only.
int hexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

}  // namespace

void GetKey(const unsigned char* key, std::size_t keyLength, unsigned char state[256]) {
    if (!ORV_CHECK(key && keyLength > 0 && state, "RC4 needs a key of at least one byte")) {
        return;
    }
    for (std::size_t i = 0; i < kStateSize; ++i) {
        state[i] = static_cast<unsigned char>(i);
    }
    std::size_t j = 0;
    for (std::size_t i = 0; i < kStateSize; ++i) {
        // A key shorter than 256 bytes repeats. The table is only ever changed by swaps, so it
        // stays a permutation of 0..255.
        j = (j + state[i] + key[i % keyLength]) % kStateSize;
        std::swap(state[i], state[j]);
    }
}

bool RC4(const unsigned char* data, std::size_t length, const unsigned char* key,
         std::size_t keyLength, unsigned char* out, std::size_t* outLength) {
    if (!data || !key || !out || keyLength == 0)
        return false;
    unsigned char state[kStateSize];
    // The state is built anew for each call, so one key gives the same byte stream each time and a
    // second pass over the output restores the input. Decrypt relies on this.
    GetKey(key, keyLength, state);
    std::size_t i = 0;
    std::size_t j = 0;
    for (std::size_t n = 0; n < length; ++n) {
        i = (i + 1) % kStateSize;
        j = (j + state[i]) % kStateSize;
        std::swap(state[i], state[j]);
        // The input byte is read before the output byte is written, which lets both buffers be the
        // same.
        out[n] = data[n] ^ state[(state[i] + state[j]) % kStateSize];
    }
    if (outLength)
        *outLength = length;
    return true;
}

std::unique_ptr<char[]> ByteToHex(const unsigned char* bytes, std::size_t length) {
    if (!bytes && length > 0)
        return nullptr;
    std::unique_ptr<char[]> hex(new char[2 * length + 1]);
    for (std::size_t n = 0; n < length; ++n) {
        // For example, 0x3C becomes '3' and then 'C'.
        hex[2 * n] = kHexDigits[bytes[n] >> 4];
        hex[2 * n + 1] = kHexDigits[bytes[n] & 0x0F];
    }
    hex[2 * length] = '\0';
    return hex;
}

std::unique_ptr<unsigned char[]> HexToByte(const char* hex) {
    if (!hex)
        return nullptr;
    std::size_t digits = std::strlen(hex);
    if (digits == 0 || digits % 2 != 0)
        return nullptr;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[digits / 2]);
    for (std::size_t n = 0; n < digits / 2; ++n) {
        int high = hexValue(hex[2 * n]);
        int low = hexValue(hex[2 * n + 1]);
        if (high < 0 || low < 0)
            return nullptr;
        // The digits "3C" give 3 << 4 | 12 = 60.
        bytes[n] = static_cast<unsigned char>(high << 4 | low);
    }
    return bytes;
}

std::unique_ptr<char[]> Encrypt(const char* text, const char* key) {
    if (!text || !key || key[0] == '\0')
        return nullptr;
    std::size_t length = std::strlen(text);
    std::unique_ptr<unsigned char[]> cipher(new unsigned char[length + 1]);
    if (!RC4(reinterpret_cast<const unsigned char*>(text), length,
             reinterpret_cast<const unsigned char*>(key), std::strlen(key), cipher.get(),
             nullptr)) {
        return nullptr;
    }
    // The length is handed on, not measured again: cipher bytes may include zeros and have no
    // terminator.
    return ByteToHex(cipher.get(), length);
}

std::unique_ptr<char[]> Decrypt(const char* hex, const char* key) {
    if (!hex || !key || key[0] == '\0')
        return nullptr;
    std::size_t digits = std::strlen(hex);
    // HexToByte answers an empty text with nothing, which would look like a failure here, so the
    // empty case is settled first.
    if (digits == 0) {
        return std::unique_ptr<char[]>(new char[1]{'\0'});
    }
    std::unique_ptr<unsigned char[]> cipher = HexToByte(hex);
    if (!cipher)
        return nullptr;
    std::size_t length = digits / 2;
    std::unique_ptr<char[]> plain(new char[length + 1]);
    // The result needs no check: the missing and empty arguments that RC4 refuses were ruled out
    // above.
    RC4(cipher.get(), length, reinterpret_cast<const unsigned char*>(key), std::strlen(key),
        reinterpret_cast<unsigned char*>(plain.get()), nullptr);
    plain[length] = '\0';
    return plain;
}

std::optional<std::int64_t> encryptInputString(const char* text) {
    // The limit counts bytes: six three-byte UTF-8 characters make 18 and pass, fifteen ASCII
    // letters do not.
    if (!text || std::strlen(text) < kShortestCheckedText) {
        ORV_LOG_ERROR("校验值需要至少 16 个字符的文本, 已拒绝 (长度 %zu)",
                      text ? std::strlen(text) : std::size_t{0});
        return std::nullopt;
    }
    std::uint64_t hash = kFnvOffsetBasis;
    for (const char* c = text; *c != '\0'; ++c) {
        // Signed chars, sign-extended: bytes above 0x7F mix in as 0xFFFF...FFxx,
        // which is what the server computes too.
        hash ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(*c)));
        // Unsigned overflow wraps modulo 2^64, as FNV requires; mixing in the byte before
        // multiplying is what makes it the 1a variant.
        hash *= kFnvPrime;
    }
    // The 64 bits stay as they are, so a hash of 2^63 or more comes out negative.
    return static_cast<std::int64_t>(hash);
}
