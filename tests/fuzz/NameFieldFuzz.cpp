// The player's name as typed: the character rule, the sensitive-word list,
// and the name kept in the settings across launches.

#include <cstdlib>
#include <filesystem>

#include "FuzzSupport.h"
#include "GameServices.h"
#include "HelperClass/AppLoadingLayer.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/SocialName.h"
#include "orv/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = [] {
        fuzz::silenceLog();
        const std::string records = fuzz::scratchFolder() + "records/";
        std::filesystem::create_directories(records);
        GameServices::start({records, {ORV_RESOURCES_DIR}});
        std::atexit(GameServices::shutdown);
        return true;
    }();
    static_cast<void>(started);
    const std::string name = fuzz::textOf(data, size);
    if (AppLoadingLayer::checkNameIsValide(name) && !AppLoadingLayer::checkWordsIsSensitive(name)) {
        // A name the rules let through is the name the next launch reads,
        // fitted to what the server takes.
        if (GameSettings::saveSocialData(settings_keys::kSocialName, name) &&
            GameSettings::loadSocialData(settings_keys::kSocialName) != SocialName::fitted(name))
            std::abort();
    }
    orv::AutoreleasePool::getInstance()->clear();
    return 0;
}
