/*
 * Prepares the app at launch and reacts when it leaves or returns to the screen. Launching sets
 * the display scale, builds the file search order, passes the texture key on and then starts the
 * launch video scene, in that order, so the first scene is created with these settings in place.
 * The background and foreground handlers mirror each other: both announce the change first, then
 * act on the director, the video and the sound.
 */
#include "AppDelegate.h"

#include <algorithm>

#include "HelperClass/DeploymentSettings.h"
#include "UserManager/UserManager.h"
#include "VideoManager/GameLaunchVideoLayer.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/director/Director.h"
#include "orv/scene/Scene.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/FileUtils.h"
#include "orv/services/NotificationCenter.h"
#include "orv/services/TextureCache.h"

const char* const AppDelegate::kEnterBackgroundNotification = "applicationDidEnterBackground_noti";
const char* const AppDelegate::kEnterForegroundNotification = "applicationWillEnterForeground_noti";
const char* const AppDelegate::kArtFolder = "GameImage";

namespace {

// Gives a path its closing slash, so that entries can be compared as text and names appended
// directly: "res" becomes "res/". An empty path stays empty instead of turning into the root
// folder.
std::string asFolder(const std::string& path) {
    return !path.empty() && path.back() != '/' ? path + "/" : path;
}

// Compares the end of the path, slash included, so `folder` must already have passed through
// asFolder.
bool isArtFolder(const std::string& folder) {
    const std::string art = std::string(AppDelegate::kArtFolder) + "/";
    return folder.size() >= art.size() &&
           folder.compare(folder.size() - art.size(), art.size(), art) == 0;
}

}  // namespace

// With `packaged` {"res", "/w/"} and `writable` "/w" the result is "/w/GameImage/", "/w/", "res/",
// "res/GameImage/": the host's own "/w/" is dropped in the loop.
std::vector<std::string> AppDelegate::launchSearchPaths(const std::vector<std::string>& packaged,
                                                        const std::string& writable) {
    const std::string writableFolder = asFolder(writable);
    const std::string writableArt = asFolder(writableFolder + kArtFolder);
    std::vector<std::string> paths = {writableArt, writableFolder};
    std::vector<std::string> artFolders;
    for (const std::string& path : packaged) {
        const std::string folder = asFolder(path);
        if (folder == writableFolder || folder == writableArt)
            continue;
        paths.push_back(folder);
        // The packaged "GameImage" of each packaged folder, after all of them,
        // as the art folder is added after the resource roots.
        if (!isArtFolder(folder))
            artFolders.push_back(asFolder(folder + kArtFolder));
    }
    for (const std::string& art : artFolders) {
        // A host may list an art folder itself; it then keeps its earlier place and is not added
        // again.
        if (std::find(paths.begin(), paths.end(), art) == paths.end())
            paths.push_back(art);
    }
    return paths;
}

bool AppDelegate::applicationDidFinishLaunching() {
    orv::Director* director = orv::Director::getInstance();
    orv::FileUtils* files = orv::FileUtils::getInstance();
    director->setContentScaleFactor(kArtWidth / kDesignWidth);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, orv::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(kFrameInterval);
    files->setSearchPaths(launchSearchPaths(files->getSearchPaths(), files->getWritablePath()));
    orv::TextureCache::getInstance()->setPackedTextureKey(
        DeploymentSettings::getInstance().getTextureKey());

    orv::Scene* first = GameLaunchVideoLayer::scene();
    if (!first)
        return false;
    if (director->getRunningScene())
        director->replaceScene(first);
    else
        director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    orv::NotificationCenter::getInstance()->postNotification(kEnterBackgroundNotification);
    UserManager::sharedUserManager()->applicationDidEnterBackground();
    orv::Director* director = orv::Director::getInstance();
    director->stopAnimation();
    director->pause();
    pauseVideoPlay();
    orv::AudioEngine* audio = orv::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    orv::NotificationCenter::getInstance()->postNotification(kEnterForegroundNotification);
    orv::Director* director = orv::Director::getInstance();
    // Stopping first makes startAnimation begin from a stopped loop, even if no background call
    // came before.
    director->stopAnimation();
    director->resume();
    director->startAnimation();
    resumeVideoPlay();
    orv::AudioEngine* audio = orv::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
