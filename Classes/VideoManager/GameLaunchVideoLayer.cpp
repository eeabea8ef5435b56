/*
 * Opens the game with an optional splash picture and a video, then hands over to the next scene.
 * onEnter() picks the branch by pay platform; the splash branch comes back through
 * showNextOtherIcon() until its counter runs out and joins the other one at playLaunchVideo().
 * From there control passes through the player to the bridge and returns as
 * videoPlayerPlayFinished(), which drops the player and schedules goNextScene().
 */
#include "VideoManager/GameLaunchVideoLayer.h"

#include <cstdio>
#include <new>

#include "HelperClass/AppLoadingLayer.h"
#include "VideoManager/PlatformBridge.h"
#include "VideoManager/VideoPlayer.h"
#include "orv/actions/CallFunc.h"
#include "orv/actions/DelayTime.h"
#include "orv/actions/FadeTo.h"
#include "orv/actions/Sequence.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/services/TextureCache.h"

const char* const GameLaunchVideoLayer::kLaunchVideo = "GameVideo/app_run.mp4";

namespace {

// A function-local static is built on the first call, so the factory can be set before a layer
// exists and outlives each of them.
GameLaunchVideoLayer::SceneFactory& nextSceneFactory() {
    static GameLaunchVideoLayer::SceneFactory factory;
    return factory;
}

}  // namespace

void GameLaunchVideoLayer::setNextSceneFactory(SceneFactory factory) {
    nextSceneFactory() = std::move(factory);
}

orv::Scene* GameLaunchVideoLayer::scene() {
    orv::Scene* scene = orv::Scene::create();
    GameLaunchVideoLayer* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->addChild(layer);
    return scene;
}

GameLaunchVideoLayer* GameLaunchVideoLayer::create() {
    return orv::createAutoreleased(new (std::nothrow) GameLaunchVideoLayer(),
                                   &GameLaunchVideoLayer::init);
}

GameLaunchVideoLayer::~GameLaunchVideoLayer() {
    releaseVideoPlayer();
}

bool GameLaunchVideoLayer::init() {
    if (!orv::Layer::init())
        return false;
    videoPlayer_ = VideoPlayer::create();
    if (!videoPlayer_)
        return false;
    // create() hands out an autoreleased player, so without this reference it would go when the
    // pool drains. releaseVideoPlayer() gives the reference back.
    videoPlayer_->retain();
    videoPlayer_->setDelegate(this);
    return true;
}

void GameLaunchVideoLayer::onEnter() {
    orv::Layer::onEnter();
    if (MMStoreGetPayPlatform() == kChinaTelecomPayPlatform) {
        runAction(orv::Sequence::create(orv::DelayTime::create(kSplashDelay),
                                        orv::CallFunc::create([this] { showNextOtherIcon(); })));
    } else {
        playLaunchVideo();
    }
}

void GameLaunchVideoLayer::showNextOtherIcon() {
    // The counter starts at 1: the first call shows othericon_1.jpg and lowers it to 0, and the
    // call 3.3 s later (0.8 + 2 + 0.5) finds 0 and starts the video.
    if (splashCounter_ <= 0) {
        playLaunchVideo();
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "othericon_%d.jpg", splashCounter_);
    orv::Texture2D* texture = orv::TextureCache::getInstance()->addImage(name);
    if (!splash_) {
        splash_ = orv::Sprite::createWithTexture(texture);
        // Without a sprite there is nothing to run the sequence on, so the video starts at once
        // and the launch still moves on.
        if (!splash_) {
            playLaunchVideo();
            return;
        }
        splash_->setAnchorPoint(orv::Point(0, 0));
        splash_->setPosition(orv::Point(0, 0));
        addChild(splash_, kSplashZOrder);
    } else {
        splash_->setTexture(texture);
    }
    // FadeTo starts from the present opacity, so the picture has to be invisible before the fade
    // to 255 begins.
    splash_->setOpacity(0);
    --splashCounter_;
    splash_->runAction(orv::Sequence::create({
        orv::FadeTo::create(kSplashFadeIn, 255),
        orv::DelayTime::create(kSplashHold),
        orv::FadeTo::create(kSplashFadeOut, 0),
        orv::CallFunc::create([this] { showNextOtherIcon(); }),
    }));
}

void GameLaunchVideoLayer::playLaunchVideo() {
    if (videoPlayer_)
        videoPlayer_->playNativeVideo(orv::String::create(kLaunchVideo), false, false);
}

void GameLaunchVideoLayer::videoPlayerPlayFinished() {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    // This runs inside the player's own report. The bridge holds its reference until the report
    // returns, so giving up the layer's here does not delete the player under its running method.
    releaseVideoPlayer();
    runAction(orv::Sequence::create(orv::DelayTime::create(kNextSceneDelay),
                                    orv::CallFunc::create([this] { goNextScene(); })));
}

void GameLaunchVideoLayer::goNextScene() {
    SceneFactory& factory = nextSceneFactory();
    orv::Scene* next = factory ? factory() : AppLoadingLayer::scene();
    if (next)
        orv::Director::getInstance()->replaceScene(next);
}

void GameLaunchVideoLayer::releaseVideoPlayer() {
    if (!videoPlayer_)
        return;
    // The bridge may still hold the player for a report to come.
    videoPlayer_->setDelegate(nullptr);
    videoPlayer_->release();
    videoPlayer_ = nullptr;
}
