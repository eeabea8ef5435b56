/*
 * Builds the settings in layers: the constructor sets the defaults, then load() reads the file and
 * after it the environment. Both readers hand each text to apply(), which overwrites the value of
 * the layer below only if the new one passes its check, so the later reader wins. getInstance()
 * keeps one loaded copy for the process.
 */
#include "HelperClass/DeploymentSettings.h"

#include <cstdlib>
#include <memory>

#include "NetworkManager/ZJson.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/services/FileUtils.h"

const char* const DeploymentSettings::kFileName = "GameData/DeploymentSettings.json";
const char* const DeploymentSettings::kDefaultServerUrl =
    "http://127.0.0.1:8080/APICenter/CardAPIGeneralHandler.ashx";
const char* const DeploymentSettings::kDefaultRequestKey = "Orv@ne7";

namespace {

std::unique_ptr<DeploymentSettings> s_settings;

constexpr std::size_t kRequestKeyLength = 7;
constexpr std::size_t kTextureKeyDigits = 32;

const char* const kServerUrlMember = "ServerUrl";
const char* const kRequestKeyMember = "RequestKey";
const char* const kTextureKeyMember = "TextureKey";

// Maps an environment variable to the file's member name, so that both sources share the checks in
// apply(). A new setting needs a row in the table and a branch there.
struct EnvironmentSetting {
    const char* variable;
    const char* member;
};
const EnvironmentSetting kEnvironment[] = {
    {"ORV_SERVER_URL", kServerUrlMember},
    {"ORV_REQUEST_KEY", kRequestKeyMember},
    {"ORV_TEXTURE_KEY", kTextureKeyMember},
};

bool startsWith(const std::string& text, const char* prefix) {
    // rfind() from position 0 can match only at the start, so the rest of the text is not
    // searched.
    return text.rfind(prefix, 0) == 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

const DeploymentSettings& DeploymentSettings::getInstance() {
    // load() runs only while nothing is kept, so a changed file or environment is not seen until
    // destroyInstance() is called.
    if (!s_settings)
        s_settings.reset(new DeploymentSettings(load()));
    return *s_settings;
}

void DeploymentSettings::destroyInstance() {
    // References handed out by getInstance() dangle after this and must be fetched again.
    s_settings.reset();
}

DeploymentSettings::DeploymentSettings()
    : serverUrl_(kDefaultServerUrl), requestKey_(kDefaultRequestKey) {}

DeploymentSettings DeploymentSettings::load(const std::string& fileName) {
    DeploymentSettings settings;
    settings.readFile(fileName);
    settings.readEnvironment();
    return settings;
}

bool DeploymentSettings::hasTextureKey() const {
    for (std::uint32_t word : textureKey_) {
        if (word != 0)
            return true;
    }
    return false;
}

bool DeploymentSettings::isValidServerUrl(const std::string& url) {
    std::size_t hostStart = 0;
    if (startsWith(url, "http://")) {
        hostStart = 7;
    } else if (startsWith(url, "https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == ':')
        return false;
    for (char c : url) {
        // The unsigned cast keeps bytes of 0x80 and above from counting as negative, so only
        // control characters and spaces fail.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return false;
    }
    return true;
}

bool DeploymentSettings::isValidRequestKey(const std::string& key) {
    if (key.size() != kRequestKeyLength)
        return false;
    for (char c : key) {
        if (c < ' ' || c > '~')
            return false;
    }
    return true;
}

bool DeploymentSettings::parseTextureKey(const std::string& text,
                                         std::array<std::uint32_t, 4>& words) {
    if (text.size() != kTextureKeyDigits)
        return false;
    std::array<std::uint32_t, 4> read{};
    for (std::size_t i = 0; i < kTextureKeyDigits; ++i) {
        int digit = hexDigit(text[i]);
        if (digit < 0)
            return false;
        // Each digit shifts its word by four bits, and i / 8 moves to the next word after eight
        // digits: text starting with "0000001F" makes word 0 equal 31.
        read[i / 8] = read[i / 8] << 4 | static_cast<std::uint32_t>(digit);
    }
    // Copied only after all 32 digits passed, so a bad text leaves the caller's words unchanged;
    // apply() relies on this to keep the old key.
    words = read;
    return true;
}

void DeploymentSettings::apply(const std::string& member, const std::string& value,
                               const char* source) {
    if (member == kServerUrlMember) {
        if (isValidServerUrl(value)) {
            serverUrl_ = value;
        } else {
            ORV_LOG_ERROR("部署设置 %s (%s) 不是 http:// 或 https:// 地址: \"%s\", 保留 %s",
                          member.c_str(), source, value.c_str(), serverUrl_.c_str());
        }
    } else if (member == kRequestKeyMember) {
        // The key's text stays out of the log.
        if (isValidRequestKey(value)) {
            requestKey_ = value;
        } else {
            ORV_LOG_ERROR("部署设置 %s (%s) 应为 7 个可打印 ASCII 字符 (现为 %zu 字节), 保留原值",
                          member.c_str(), source, value.size());
        }
    } else if (member == kTextureKeyMember) {
        if (!parseTextureKey(value, textureKey_)) {
            ORV_LOG_ERROR("部署设置 %s (%s) 应为 32 位十六进制数字, 保留原值", member.c_str(),
                          source);
        }
    } else {
        ORV_LOG_WARNING("未知的部署设置 %s (%s), 已忽略", member.c_str(), source);
    }
}

void DeploymentSettings::readFile(const std::string& fileName) {
    orv::FileUtils* files = orv::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fileName);
    if (!files->isFileExist(path)) {
        ORV_LOG_INFO("没有部署设置文件 %s, 使用内置设置", fileName.c_str());
        return;
    }
    JsonObject_Type kind = JsonObject_None;
    // The cast gives null for a null result as well as for an object of another kind, so one test
    // covers both.
    auto* dict = dynamic_cast<orv::Dictionary*>(ZJson::getObjectFromJsonFile(path, kind));
    if (!dict) {
        ORV_LOG_ERROR("部署设置文件 %s 不是 JSON 对象, 使用内置设置", path.c_str());
        return;
    }
    for (const std::string& member : dict->allKeys()) {
        auto* value = dynamic_cast<const orv::String*>(dict->objectForKey(member));
        // A member that is not text is skipped alone; the other members still count.
        if (!value) {
            ORV_LOG_ERROR("部署设置 %s 应为文本, 已忽略", member.c_str());
            continue;
        }
        apply(member, value->getString(), path.c_str());
    }
}

void DeploymentSettings::readEnvironment() {
    for (const EnvironmentSetting& setting : kEnvironment) {
        const char* value = std::getenv(setting.variable);
        // An empty variable counts as unset, as a blank line in a launcher
        // script should not clear a setting.
        if (value && *value)
            apply(setting.member, value, setting.variable);
    }
}
