/*
 * Checks the RC4 cipher, its hex text wrappers and a 64-bit check value against fixed results and
 * by round trips. Encrypt runs RC4 and writes the bytes as uppercase hex, and Decrypt goes back
 * through hex to the text. Refused input shows as false, a null pointer or an empty optional.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HelperClass/StringCipher.h"

namespace {

std::vector<unsigned char> bytesOf(std::initializer_list<int> values) {
    std::vector<unsigned char> bytes;
    for (int v : values)
        bytes.push_back(static_cast<unsigned char>(v));
    return bytes;
}

TEST(StringCipherTest, Rc4MatchesThePublishedKeystream) {
    // Key 0x0102030405, keystream from offset 0: RC4 of zero bytes.
    const std::vector<unsigned char> key = bytesOf({1, 2, 3, 4, 5});
    const std::vector<unsigned char> expected =
        bytesOf({0xb2, 0x39, 0x63, 0x05, 0xf0, 0x3d, 0xc0, 0x27, 0xcc, 0xc3, 0x52, 0x4a, 0x0a, 0x11,
                 0x18, 0xa8});
    // XOR with zero leaves the keystream unchanged, and the 0xEE fill makes a byte that RC4 failed
    // to write stand out.
    std::vector<unsigned char> zeros(16, 0);
    std::vector<unsigned char> out(16, 0xEE);
    std::size_t outLength = 0;
    ASSERT_TRUE(RC4(zeros.data(), zeros.size(), key.data(), key.size(), out.data(), &outLength));
    EXPECT_EQ(outLength, 16u);
    EXPECT_EQ(out, expected);

    // In place gives the same.
    ASSERT_TRUE(RC4(zeros.data(), zeros.size(), key.data(), key.size(), zeros.data(), nullptr));
    EXPECT_EQ(zeros, expected);
}

TEST(StringCipherTest, Rc4RefusesMissingArguments) {
    unsigned char data[4] = {1, 2, 3, 4};
    unsigned char key[3] = {9, 8, 7};
    unsigned char out[4] = {};
    // A marker value: a refused call must leave the length alone, so it is still 99 at the end.
    std::size_t outLength = 99;
    EXPECT_FALSE(RC4(nullptr, 4, key, 3, out, &outLength));
    EXPECT_FALSE(RC4(data, 4, nullptr, 3, out, &outLength));
    EXPECT_FALSE(RC4(data, 4, key, 3, nullptr, &outLength));
    EXPECT_FALSE(RC4(data, 4, key, 0, out, &outLength));
    EXPECT_EQ(outLength, 99u);
}

TEST(StringCipherTest, EncryptGivesUppercaseHexOfRc4) {
    struct Case {
        const char* text;
        const char* key;
        const char* hex;
    };
    // Two digits per byte: the nine bytes of Plaintext give 18 digits. Empty text gives an empty
    // string, not null.
    const Case cases[] = {
        {"", "Orv@ne7", ""},
        {"Plaintext", "Key", "BBF316E8D940AF0AD3"},
        {"pedia", "Wiki", "1021BF0420"},
        {"Attack at dawn", "Secret", "459448701A190F4FA514250A38D4"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<char[]> hex = Encrypt(c.text, c.key);
        ASSERT_TRUE(hex) << c.text;
        EXPECT_STREQ(hex.get(), c.hex) << c.text;
    }
    std::unique_ptr<char[]> three = Encrypt("abc", "Orv@ne7");
    ASSERT_TRUE(three);
    EXPECT_EQ(std::strlen(three.get()), 6u);
    EXPECT_EQ(std::strspn(three.get(), "0123456789ABCDEF"), 6u);
}

TEST(StringCipherTest, EncryptAndDecryptRefuseMissingOrEmptyKeys) {
    EXPECT_FALSE(Encrypt(nullptr, "Orv@ne7"));
    EXPECT_FALSE(Encrypt("text", nullptr));
    EXPECT_FALSE(Encrypt("text", ""));
    EXPECT_FALSE(Decrypt(nullptr, "Orv@ne7"));
    EXPECT_FALSE(Decrypt("BBF3", nullptr));
    EXPECT_FALSE(Decrypt("BBF3", ""));
}

TEST(StringCipherTest, DecryptInvertsEncrypt) {
    std::string longText(3000, 'x');
    for (std::size_t i = 0; i < longText.size(); ++i) {
        // Runs from 1 to 255 and starts again at 1 when i is 255; a zero would end the C string
        // early.
        longText[i] = static_cast<char>(1 + i % 255);  // every non-zero byte
    }
    const std::string texts[] = {"", "a", R"({"RequestCmd" : "0"})", "摸金校尉", longText};
    const char* keys[] = {"Orv@ne7", "k", "a much longer key than the usual seven"};
    for (const std::string& text : texts) {
        for (const char* key : keys) {
            std::unique_ptr<char[]> hex = Encrypt(text.c_str(), key);
            ASSERT_TRUE(hex);
            EXPECT_EQ(std::strlen(hex.get()), 2 * text.size());
            // For the empty text this decrypts "", which must give an empty string even though
            // HexToByte("") gives null.
            std::unique_ptr<char[]> back = Decrypt(hex.get(), key);
            ASSERT_TRUE(back);
            EXPECT_EQ(std::string(back.get()), text) << "key " << key;
        }
    }
    // A fixed ciphertext catches a change that alters Encrypt and Decrypt together, which the
    // round trips would miss.
    std::unique_ptr<char[]> plain = Decrypt("BBF316E8D940AF0AD3", "Key");
    ASSERT_TRUE(plain);
    EXPECT_STREQ(plain.get(), "Plaintext");
}

TEST(StringCipherTest, HexWithBadShapeIsRefused) {
    // ABC has an odd length; the others are even but hold lowercase letters, G, x, a space or a
    // minus sign.
    const char* bad[] = {"ABC", "bbf3", "BBf3", "GG", "0x12", "12 4", "-1"};
    for (const char* hex : bad) {
        EXPECT_FALSE(HexToByte(hex)) << hex;
        EXPECT_FALSE(Decrypt(hex, "Key")) << hex;
    }
    EXPECT_FALSE(HexToByte(nullptr));
    EXPECT_FALSE(HexToByte(""));
}

TEST(StringCipherTest, HexRoundTripsEveryByte) {
    std::vector<unsigned char> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<unsigned char>(i);
    std::unique_ptr<char[]> hex = ByteToHex(all.data(), all.size());
    ASSERT_TRUE(hex);
    ASSERT_EQ(std::strlen(hex.get()), 512u);
    EXPECT_EQ(std::string(hex.get(), 6), "000102");
    // The last three bytes take six digits, so they start at 512 - 6 = 506.
    EXPECT_EQ(std::string(hex.get() + 506), "FDFEFF");
    std::unique_ptr<unsigned char[]> back = HexToByte(hex.get());
    ASSERT_TRUE(back);
    // HexToByte returns no length, so the caller derives it: half the digits, here 256.
    EXPECT_EQ(std::vector<unsigned char>(back.get(), back.get() + 256), all);

    std::unique_ptr<char[]> empty = ByteToHex(nullptr, 0);
    ASSERT_TRUE(empty);
    EXPECT_STREQ(empty.get(), "");
    EXPECT_FALSE(ByteToHex(nullptr, 3));
}

TEST(StringCipherTest, CheckValueIsSignedFnv1a) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    // The hash fills 64 bits and is returned signed, so one with its top bit set reads as
    // negative, as in the second case.
    const Case cases[] = {
        {"0123456789abcdef", 3330193207084279677LL},
        {"Transaction_default", -7961849096569931287LL},
        // Bytes above 0x7F are sign-extended before they are mixed in.
        {"设备标识符-00112233", 8318145110801214389LL},
    };
    for (const Case& c : cases) {
        std::optional<std::int64_t> value = encryptInputString(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

// The limit is 16 characters: the 16-digit text in the test above has a value, and the same text
// one digit shorter has none.
TEST(StringCipherTest, ShortTextsHaveNoCheckValue) {
    EXPECT_FALSE(encryptInputString("0123456789abcde").has_value()) << "15 characters";
    EXPECT_FALSE(encryptInputString("").has_value());
    EXPECT_FALSE(encryptInputString(nullptr).has_value());
}

}  // namespace
