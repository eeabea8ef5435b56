// The map scene's return steps, stories and videos, and its music.

#include "WorldMap/GameWorldMapScene.h"

#include <string>

#include "Social/LoginRewardLayer.h"
#include "UserManager/UserManager.h"
#include "VideoManager/VideoPlayer.h"
#include "WorldMap/DenseFogNode.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/MapIllustrationLayer.h"
#include "WorldMap/MapThumbnailScene.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/services/AudioEngine.h"

namespace {

constexpr const char* kMusicChangeKey = "music.change";
constexpr const char* kAmbientKey = "music.ambient";
constexpr int kVideoChapter = 1;
// The second chapter's first level opens that chapter's story.
constexpr int kChapterTwoFirstLevel = 15;
constexpr int kChapterTwo = 2;
constexpr float kChapterTwoAlertDelay = 1.5f;
// A story whose last entry is of this kind ends the chapter.
constexpr int kChapterEndEntryKind = 8;

UserManager* user() {
    return UserManager::sharedUserManager();
}

GameWorldMapManager* mapManager() {
    return GameWorldMapManager::getInstance();
}

orv::AudioEngine* audio() {
    return orv::AudioEngine::getInstance();
}

void setTouchDispatch(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

// A random time of at least `low` and at most `high` seconds, in
// milliseconds' steps.
float randomSeconds(float low, float high) {
    const auto span = static_cast<std::uint32_t>((high - low) * 1000) + 1;
    return low + static_cast<float>(orv::random::arc4randomUniform(span)) / 1000;
}

// The chapter-one video told before level `level` (0: the chapter opening),
// or 0 for a level without one.
int videoNumberFor(int level) {
    if (level == 0)
        return 1;
    if (level == 3)
        return 2;
    if (level >= 5)
        return level - 2;
    return 0;
}

}  // namespace

// --- coming back to the map ---------------------------------------------------------------

void GameWorldMapScene::runArrivalSteps() {
    // The server's first visit of the day: the sign-in board first, the
    // rest once it has closed.
    signInBoard_ = LoginRewardLayer::showOnFirstVisit(this, this);
    if (signInBoard_) {
        raiseOverHud(signInBoard_);
        updateWheel();
        return;
    }
    if (user()->getIsBackMapSceneNoEnergy()) {
        user()->setIsBackMapSceneNoEnergy(false);
        showNoEnergyAlert();
    }
    const int current = user()->userModelGetUserCurTaskLevelCount();
    const int unlocked = user()->userModelGetUserNewUnLockLevelTag();
    const int newChapter = user()->userModelGetUserNewUnLockChapterTag();
    if (newChapter > 0 && newChapter != chapter_) {
        if (newChapter == kChapterTwo) {
            scheduleOnce(
                [this](float) {
                    showAlert("第二卷\"诸神的天宫\"更加精彩",
                              orv_callfunc_selector(GameWorldMapScene::enterMapThumbnailScene));
                },
                "chapter.alert", kChapterTwoAlertDelay);
            return;
        }
        if (mapManager()->isLevelFinishEvent(chapter_, current))
            showIllustrationLayer(chapter_, current, kLevelFinish);
        else
            enterMapThumbnailScene();
    }
    if ((unlocked == 1 && chapter_ == 1) ||
        (unlocked == kChapterTwoFirstLevel && chapter_ == kChapterTwo)) {
        showIllustrationLayer(chapter_, 0, kChapterOpening);
    } else if (unlocked > 1) {
        if (mapManager()->isLevelFinishEvent(chapter_, current))
            showIllustrationLayer(chapter_, current, kLevelFinish);
        else
            mapManager()->beginWalkOnMap();
    }
    beginEnvironmentMusic();
}

void GameWorldMapScene::loginRewardLayerClosed() {
    signInBoard_ = nullptr;
    updateWheel();
    runArrivalSteps();
}

// --- stories and videos --------------------------------------------------------------------

void GameWorldMapScene::showIllustrationLayer(int chapter, int level, int type) {
    if (chapter == kVideoChapter) {
        playerMapLevelVideo(level);
        return;
    }
    if (illustrationLayer_)
        return;
    MapIllustrationLayer* story = MapIllustrationLayer::create(chapter, level, type);
    if (!story) {
        // A story the data cannot tell: what follows it runs at once.
        illustrationFinished(type, 0);
        return;
    }
    illustrationLayer_ = story;
    story->setDelegate(this);
    addChild(story, kOverlayZOrder);
    updateWheel();
    story->showIllustrationImage();
}

void GameWorldMapScene::mapIllustrationLayerShowFinish(MapIllustrationLayer* layer) {
    illustrationFinished(layer->getCurType(), layer->getLastDescripType());
}

void GameWorldMapScene::illustrationFinished(int type, int lastKind) {
    if (lastKind == kChapterEndEntryKind) {
        // The chapter's story is over: on to the chapter overview at once.
        mapManager()->cleanMapData();
        orv::Director::getInstance()->replaceScene(MapThumbnailScene::scene());
        return;
    }
    if (illustrationLayer_) {
        illustrationLayer_->removeFromParent();
        illustrationLayer_ = nullptr;
        updateWheel();
    }
    if (type == kLevelStart)
        mapManager()->mapNodeDisplayBegin();
    else
        mapManager()->beginWalkOnMap();
}

void GameWorldMapScene::playerMapLevelVideo(int level) {
    if (isVideoPlaying())
        return;
    const int number = videoNumberFor(level);
    if (number == 0) {
        mapManager()->mapNodeDisplayBegin();
        return;
    }
    releaseVideoPlayer();
    videoPlayer_ = VideoPlayer::create();
    videoPlayer_->retain();
    videoPlayer_->setDelegate(this);
    setTouchDispatch(false);
    pauseMapMusic();
    const std::string path = "GameVideo/gamevideo" + std::to_string(number) + ".mp4";
    // The chapter opening's path goes to the platform as written, the
    // others resolved through the search paths.
    videoPlayer_->playNativeVideo(orv::String::create(path), false, level != 0);
}

void GameWorldMapScene::videoPlayerPlayFinished() {
    releaseVideoPlayer();
    resumeMapMusic();
    const int unlocked = user()->userModelGetUserNewUnLockLevelTag();
    if (unlocked < 1)
        return;
    if (unlocked == 1) {
        mapManager()->beginWalkOnMap();
        return;
    }
    setTouchDispatch(true);
    mapManager()->mapNodeDisplayBegin();
}

void GameWorldMapScene::releaseVideoPlayer() {
    if (!videoPlayer_)
        return;
    // The platform may still hold the player for its end report.
    videoPlayer_->setDelegate(nullptr);
    videoPlayer_->release();
    videoPlayer_ = nullptr;
}

// --- music -------------------------------------------------------------------------------------

void GameWorldMapScene::playMusic(float offsetY, float delay) {
    if (musicPaused_ || !fogNode_ || offsetY > fogNode_->getFogOffsetY())
        return;
    const int choice = offsetY < kMusicBoundary ? kMusicUpper : kMusicLower;
    if (choice == musicChoice_)
        return;
    musicChoice_ = choice;
    // Only the last choice of a quick back and forth plays.
    unschedule(kMusicChangeKey);
    scheduleOnce([this](float) { changeBackgroundMusic(); }, kMusicChangeKey, delay);
}

void GameWorldMapScene::changeBackgroundMusic() {
    audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic(
        musicChoice_ == kMusicUpper ? "GameMusic/map1_1.mp3" : "GameMusic/map1_2.mp3", true);
}

void GameWorldMapScene::beginEnvironmentMusic() {
    if (musicPaused_)
        return;
    unschedule(kAmbientKey);
    scheduleOnce([this](float) { playEnvironmentSound(); }, kAmbientKey, randomSeconds(0, 4));
}

void GameWorldMapScene::playEnvironmentSound() {
    const int number = 1 + static_cast<int>(orv::random::arc4randomUniform(3));
    audio()->playEffect("GameMusic/map1_environment_" + std::to_string(number) + ".mp3");
    scheduleOnce([this](float) { playEnvironmentSound(); }, kAmbientKey, randomSeconds(10, 19));
}

void GameWorldMapScene::pauseMapMusic() {
    musicPaused_ = true;
    unschedule(kAmbientKey);
    audio()->pauseAllEffects();
    audio()->pauseBackgroundMusic();
}

void GameWorldMapScene::resumeMapMusic() {
    musicPaused_ = false;
    audio()->resumeAllEffects();
    audio()->resumeBackgroundMusic();
    beginEnvironmentMusic();
}
