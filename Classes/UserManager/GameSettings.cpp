/*
 * Gives the game static calls over UserDefault, with the key and the default passed straight
 * through on reads. The social data calls sit on top and pick the destination by key: the token
 * goes to the credential store, the name is fitted first, and other keys are plain strings.
 */
#include "UserManager/GameSettings.h"

#include <cstring>

#include "UserManager/CredentialStore.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/SocialName.h"
#include "orv/services/UserDefault.h"

using orv::UserDefault;

namespace {

bool isSecretKey(const char* key) {
    // Compares the text, since equal keys may sit at different addresses.
    return std::strcmp(key, settings_keys::kSocialUserToken) == 0;
}

}  // namespace

bool GameSettings::getBool(const char* key, bool defaultValue) {
    return UserDefault::getInstance()->getBoolForKey(key, defaultValue);
}

int GameSettings::getInteger(const char* key, int defaultValue) {
    return UserDefault::getInstance()->getIntegerForKey(key, defaultValue);
}

float GameSettings::getFloat(const char* key, float defaultValue) {
    return UserDefault::getInstance()->getFloatForKey(key, defaultValue);
}

std::string GameSettings::getString(const char* key, const std::string& defaultValue) {
    return UserDefault::getInstance()->getStringForKey(key, defaultValue);
}

bool GameSettings::hasKey(const char* key) {
    return UserDefault::getInstance()->hasKey(key);
}

bool GameSettings::setBool(const char* key, bool value) {
    UserDefault::getInstance()->setBoolForKey(key, value);
    // The flush runs once per call, so a run of several writes flushes several times.
    return UserDefault::getInstance()->flush();
}

bool GameSettings::setInteger(const char* key, int value) {
    UserDefault::getInstance()->setIntegerForKey(key, value);
    return UserDefault::getInstance()->flush();
}

bool GameSettings::setFloat(const char* key, float value) {
    UserDefault::getInstance()->setFloatForKey(key, value);
    return UserDefault::getInstance()->flush();
}

// Makes no check for the secret key, so callers must save the token through saveSocialData().
bool GameSettings::setString(const char* key, const std::string& value) {
    UserDefault::getInstance()->setStringForKey(key, value);
    return UserDefault::getInstance()->flush();
}

std::string GameSettings::loadSocialData(const char* key) {
    // This test must match the one in saveSocialData(); if they differed, a token would be saved
    // in one store and looked for in the other.
    if (isSecretKey(key))
        return CredentialStore::getInstance()->loadSecret(key);
    return getString(key);
}

bool GameSettings::saveSocialData(const char* key, const std::string& text) {
    if (isSecretKey(key))
        return CredentialStore::getInstance()->saveSecret(key, text);
    // The name goes to the server at every login: only a name it takes is kept.
    if (std::strcmp(key, settings_keys::kSocialName) == 0)
        return setString(key, SocialName::fitted(text));
    return setString(key, text);
}
