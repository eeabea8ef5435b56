// Request bodies from outside: hexadecimal and RC4 on either side of the
// wire (the game's cipher and the server's body decipher), and the envelope
// the game wraps a request in.
// Input: one byte giving the key's length, the key, then the body.

#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "HelperClass/StringCipher.h"
#include "NetworkManager/RequestEnvelope.h"
#include "NetworkManager/ZJson.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "protocol/WireCipher.h"

namespace {

void checkEnvelope(const std::string& token, const std::string& content) {
    JsonObject_Type kind = JsonObject_None;
    orv::Ref* object = ZJson::getObjectFromJsonStr(RequestEnvelope::build(7, token, content), kind);
    auto* envelope = dynamic_cast<orv::Dictionary*>(object);
    if (kind != JsonObject_Dictionary || !envelope)
        std::abort();
    if (envelope->stringForKey("RequestCmd") != "7")
        std::abort();
    orv::AutoreleasePool::getInstance()->clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    if (size == 0)
        return 0;
    const std::size_t keyLength = std::min<std::size_t>(data[0], size - 1);
    const std::string key = fuzz::textOf(data + 1, keyLength);
    const std::string body = fuzz::textOf(data + 1 + keyLength, size - 1 - keyLength);

    // The C-string side stops at the first NUL, as the game's callers do.
    static_cast<void>(Decrypt(body.c_str(), key.c_str()));
    static_cast<void>(HexToByte(body.c_str()));
    static_cast<void>(encryptInputString(body.c_str()));

    // Whatever the game enciphers deciphers back to the same text.
    if (std::unique_ptr<char[]> hex = Encrypt(body.c_str(), key.c_str())) {
        std::unique_ptr<char[]> back = Decrypt(hex.get(), key.c_str());
        if (!back || std::strcmp(back.get(), body.c_str()) != 0)
            std::abort();
    }

    std::string text;
    static_cast<void>(gameserver::decipherBody(body, key, text));
    // The server's side too, for the text a body can carry (up to a NUL).
    const std::string sent = body.c_str();
    if (!key.empty() && key.find('\0') == std::string::npos && !sent.empty()) {
        const std::string hex = gameserver::encipherBody(sent, key);
        if (!gameserver::decipherBody(hex, key, text) || text != sent)
            std::abort();
    }

    checkEnvelope(key, body);
    return 0;
}
