#pragma once

#include <array>
#include <cstdint>
#include <string>

// Where the game server is and the two cipher keys: settings of a deployment,
// not of the code. Each is read, in rising order of precedence, from the
// built-in default, the file "GameData/DeploymentSettings.json" (found through
// the search paths) and an environment variable:
//
//   setting       file member    environment        default
//   server URL    "ServerUrl"    ORV_SERVER_URL
//   http://127.0.0.1:8080/APICenter/CardAPIGeneralHandler.ashx request key   "RequestKey"
//   ORV_REQUEST_KEY    Orv@ne7 texture key   "TextureKey"   ORV_TEXTURE_KEY    32 zero digits
//   (textures not enciphered)
//
// Invariant: every value held passed its check (a http:// or https:// URL
// with a host; a request key of exactly 7 printable ASCII characters, the
// form the server's cipher expects; a texture key of 32 hexadecimal digits).
// A value that fails is logged (keys without their text) and the value of the
// layer below stays.
class DeploymentSettings {
public:
    static const char* const kFileName;
    static const char* const kDefaultServerUrl;
    static const char* const kDefaultRequestKey;

    // Read on first use and kept.
    static const DeploymentSettings& getInstance();
    // Forgets the kept settings; the next getInstance() reads them again.
    static void destroyInstance();

    // Defaults, then the file `fileName` (through the search paths), then
    // the environment.
    static DeploymentSettings load(const std::string& fileName = kFileName);

    // The game server endpoint used before login.
    const std::string& getServerUrl() const { return serverUrl_; }
    // The RC4 key of request bodies.
    const std::string& getRequestKey() const { return requestKey_; }
    // The 128-bit key of the packaged textures as four 32-bit words, word 0
    // from the first eight digits.
    const std::array<std::uint32_t, 4>& getTextureKey() const { return textureKey_; }
    // False for the all-zero key: the packaged textures are not enciphered.
    bool hasTextureKey() const;

    static bool isValidServerUrl(const std::string& url);
    static bool isValidRequestKey(const std::string& key);
    // Reads 32 hexadecimal digits (either case) into four words.
    static bool parseTextureKey(const std::string& text, std::array<std::uint32_t, 4>& words);

private:
    DeploymentSettings();
    void readFile(const std::string& fileName);
    void readEnvironment();
    // Takes `value` for the setting `member` when it passes its check.
    void apply(const std::string& member, const std::string& value, const char* source);

    std::string serverUrl_;
    std::string requestKey_;
    std::array<std::uint32_t, 4> textureKey_{};
};
