#include "orv/services/EngineServices.h"

#include "orv/base/AutoreleasePool.h"
#include "orv/director/Director.h"
#include "orv/net/HttpClient.h"
#include "orv/services/AnimationCache.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/FileUtils.h"
#include "orv/services/NotificationCenter.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/services/UserDefault.h"

namespace orv {

void EngineServices::start(const Options& options) {
    if (!options.writablePath.empty())
        FileUtils::getInstance()->setWritablePath(options.writablePath);
    if (!options.searchPaths.empty())
        FileUtils::getInstance()->setSearchPaths(options.searchPaths);
    Director::getInstance();
}

void EngineServices::shutdown() {
    // The scenes end first: their nodes stop sounds, drop observers and give
    // back frames on the way out. The director also stops the http client
    // first, so no answer reaches a scene that is gone.
    Director::destroyInstance();
    HttpClient::destroyInstance();
    NotificationCenter::destroyInstance();
    // Animations hold frames, frames hold textures.
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    AudioEngine::destroyInstance();
    // The settings store finds its file through the file finder, which goes
    // last.
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    AutoreleasePool::getInstance()->clear();
}

}  // namespace orv
