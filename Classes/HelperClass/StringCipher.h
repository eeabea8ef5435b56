#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

// The request-body cipher and the keyless check value the server recognises a
// genuine client by.
//
// Request bodies are RC4 under a text key, written as uppercase hexadecimal
// (high nibble first). Replies are plain JSON and are never deciphered here.
// Every function that makes a new text returns it NUL-terminated, owned by the
// caller through the returned pointer; "nothing" is an empty pointer.

// RC4 of `text` (up to its NUL) under `key` (up to its NUL) as 2 x strlen(text)
// uppercase hexadecimal digits. Nothing when either argument is missing or the
// key is empty (RC4 has no schedule for an empty key).
std::unique_ptr<char[]> Encrypt(const char* text, const char* key);

// The inverse of Encrypt: the deciphered bytes followed by a NUL. Nothing when
// the text is missing, of odd length or holds a character outside 0-9 and A-F,
// or when the key is missing or empty. An empty text deciphers to an empty one.
std::unique_ptr<char[]> Decrypt(const char* hex, const char* key);

// RC4 of `length` bytes of `data` into `out` (at least `length` bytes; it may
// be `data` itself), *outLength := length when given. False when data, key or
// buffer is missing or the key is empty.
bool RC4(const unsigned char* data, std::size_t length, const unsigned char* key,
         std::size_t keyLength, unsigned char* out, std::size_t* outLength);

// The RC4 key schedule of `key` into the 256-byte `state`. An empty or missing
// key breaks the precondition and leaves `state` unchanged.
void GetKey(const unsigned char* key, std::size_t keyLength, unsigned char state[256]);

// 2 x `length` uppercase hexadecimal digits, high nibble first. Nothing when
// `bytes` is missing and `length` is not 0.
std::unique_ptr<char[]> ByteToHex(const unsigned char* bytes, std::size_t length);

// strlen(hex) / 2 bytes. Nothing when the text is missing, empty, of odd
// length or holds a character outside 0-9 and A-F (lowercase included).
std::unique_ptr<unsigned char[]> HexToByte(const char* hex);

// The check value sent beside a transaction id or device identifier:
// 64-bit FNV-1a over the text's bytes taken as signed chars (each byte is
// sign-extended before it is mixed in, as the server does), as a signed
// integer. Texts of 15 bytes or fewer, and a missing text, have no check value:
// the result is then empty and the refusal is logged.
std::optional<std::int64_t> encryptInputString(const char* text);
