#pragma once

#include <string>

// The game's reads and writes of the settings store (keys in SettingsKeys.h).
// Invariants:
// - Every write is followed by a flush, so a crash right after a write
//   loses nothing; a write reports whether the flush succeeded.
// - The social access token never reaches the settings file: the social
//   data calls send it to the CredentialStore.
class GameSettings {
public:
    static bool getBool(const char* key, bool defaultValue = false);
    static int getInteger(const char* key, int defaultValue = 0);
    static float getFloat(const char* key, float defaultValue = 0);
    static std::string getString(const char* key, const std::string& defaultValue = "");
    static bool hasKey(const char* key);

    static bool setBool(const char* key, bool value);
    static bool setInteger(const char* key, int value);
    static bool setFloat(const char* key, float value);
    static bool setString(const char* key, const std::string& value);

    // One item of the social identity (the settings_keys::kSocial... keys):
    // the access token goes to the credential store, the rest to the
    // settings store. Empty when nothing is stored. The name is kept as
    // SocialName::fitted makes it.
    static std::string loadSocialData(const char* key);
    static bool saveSocialData(const char* key, const std::string& text);

    GameSettings() = delete;
};
