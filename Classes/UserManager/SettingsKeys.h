#pragma once

// Every key the game keeps in the engine's settings store. All other player
// state lives in memory only and comes back from the server at each login.
// The social access token is the exception to the store: it is a secret and
// is kept by the CredentialStore under kSocialUserToken instead.
namespace settings_keys {

// bool: the first launch has reached its first server request.
constexpr const char* kAppFirstLaunch = "kAppFirstLaunch";
// float: background-music volume (0.5 written on the first launch).
constexpr const char* kSoundVolumnSetting = "kSoundVolumnSetting";
// float: sound-effect volume (0.5 written on the first launch).
constexpr const char* kMusicVolumnSettting = "kMusicVolumnSettting";
// int: level whose map node opens by itself when the map is shown, -1 none.
constexpr const char* kAutoOpenLevelNode = "AutoOpenLevelNode";
// int: installed resource version, 0 when none was installed.
constexpr const char* kCurrentVersion = "Key_Current_Version";
// bool: the tutorial was completed.
constexpr const char* kIsTutorialComplete = "IsTutorialComplete";
// int: logins attempted without network since the server last heard of them.
constexpr const char* kUserLoginNoNet = "key_UserLoginNoNet";

// string: the social identity.
constexpr const char* kSocialLogin = "SocialData_Login";
constexpr const char* kSocialPID = "SocialData_SocialPID";
constexpr const char* kSocialUserID = "SocialData_UserID";
// The access token: held by the CredentialStore, never in the settings file.
constexpr const char* kSocialUserToken = "SocialData_UserToken";
constexpr const char* kSocialName = "SocialData_SocialName";
constexpr const char* kSocialLocation = "SocialData_SocialLocation";

}  // namespace settings_keys
