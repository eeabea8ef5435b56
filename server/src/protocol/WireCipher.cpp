#include "protocol/WireCipher.h"

#include "HelperClass/DeploymentSettings.h"
#include "HelperClass/StringCipher.h"

#include <memory>
#include <optional>

namespace gameserver {

std::string defaultRequestKey() {
    return DeploymentSettings::kDefaultRequestKey;
}

bool isUsableRequestKey(const std::string& key) {
    return DeploymentSettings::isValidRequestKey(key);
}

bool decipherBody(const std::string& hex, const std::string& key, std::string& text) {
    // The game's Decrypt reads up to a NUL; a body holding one is not hex.
    if (hex.empty() || hex.find('\0') != std::string::npos) {
        return false;
    }
    std::unique_ptr<char[]> plain = Decrypt(hex.c_str(), key.c_str());
    if (!plain) {
        return false;
    }
    text.assign(plain.get());
    return true;
}

std::string encipherBody(const std::string& text, const std::string& key) {
    std::unique_ptr<char[]> hex = Encrypt(text.c_str(), key.c_str());
    return hex ? std::string(hex.get()) : std::string();
}

bool checkValue(const std::string& text, std::int64_t& value) {
    // Checked here first so that a short text from a client does not reach
    // the game's error log.
    if (text.size() <= 15 || text.find('\0') != std::string::npos) {
        return false;
    }
    std::optional<std::int64_t> check = encryptInputString(text.c_str());
    if (!check) {
        return false;
    }
    value = *check;
    return true;
}

}  // namespace gameserver
