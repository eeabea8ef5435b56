// The map scene: building it, the stage and the curtain, taps and scrolling,
// and leaving it. Stories, videos and music are in
// GameWorldMapSceneStory.cpp, the buttons and panels in
// GameWorldMapScenePanels.cpp.

#include "WorldMap/GameWorldMapScene.h"

#include <algorithm>
#include <new>
#include <string>

#include "AppDelegate.h"
#include "GameScene/GameLoadingLayer.h"
#include "HelperClass/AnimationStrong.h"
#include "HelperClass/GameAlterView.h"
#include "NetworkManager/GameRequestManager.h"
#include "Social/SocailMessageBox.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "VideoManager/PlatformBridge.h"
#include "VideoManager/VideoPlayer.h"
#include "WorldMap/DenseFogNode.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/ImmortalSkillNode.h"
#include "WorldMap/MapAmbientEffects.h"
#include "WorldMap/MapLevelNode.h"
#include "WorldMap/MapThumbnailScene.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/NotificationCenter.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/services/UserDefault.h"
#include "orv/widgets/ScrollView.h"

namespace {

// Atlases every chapter's map loads, and the chapter's own.
const char* const kMapSheets[] = {"ImmortalObjectFrames1", "ImmortalObjectFrames4", "GameMapFrames",
                                  "Immortal_Skill_Frames"};
constexpr const char* kDialogSheet = "GameMapDialogFrames";
constexpr const char* kChapterOneEffectSheet = "GameMapChapterEffect_1";
constexpr int kMapPieces = 3;
// This and the next three are orders inside the content layer, shared with the level nodes (from
// 20 down) and the footprints (1). At 50 the genie stays over all of them.
constexpr int kMapPictureZOrder = -1;
constexpr int kAmbientZOrder = 2;
constexpr int kFogZOrder = 5;
constexpr int kGenieZOrder = 50;
// This and the next are orders among the scene's own children: the scrolled map lies at the back
// and the skill drawer in front of it.
constexpr int kScrollViewZOrder = -10;
constexpr int kSkillZOrder = 10;

// Chapter 2, piece 3 gives "chapterMap2_3.jpg". Loading and releasing both build the name here, so
// the cache key matches.
std::string mapPicture(int chapter, int piece) {
    return "chapterMap" + std::to_string(chapter) + "_" + std::to_string(piece) + ".jpg";
}

// Chapter 1 takes the effect sheet and later chapters the dialog sheet. loadAtlases and
// releaseResources must agree on this choice, or a sheet would stay loaded.
std::string chapterSheet(int chapter) {
    return chapter > 1 ? kDialogSheet : kChapterOneEffectSheet;
}

orv::SpriteFrameCache* frames() {
    return orv::SpriteFrameCache::getInstance();
}

orv::AudioEngine* audio() {
    return orv::AudioEngine::getInstance();
}

GameWorldMapManager* mapManager() {
    return GameWorldMapManager::getInstance();
}

}  // namespace

// If the layer cannot be created, the scene is returned empty rather than null.
orv::Scene* GameWorldMapScene::scene() {
    orv::Scene* scene = orv::Scene::create();
    if (GameWorldMapScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GameWorldMapScene* GameWorldMapScene::create() {
    return orv::createAutoreleased(new (std::nothrow) GameWorldMapScene(),
                                   &GameWorldMapScene::init);
}

GameWorldMapScene::~GameWorldMapScene() {
    releaseVideoPlayer();
    ORV_SAFE_RELEASE(waitingAlert_);
    // The request manager and the map manager are detached only if they still point to this scene,
    // because a newer map scene may have registered itself before this one is destroyed.
    GameRequestManager* requests = GameRequestManager::peekRequestManager();
    if (requests && requests->getDelegate() == this)
        requests->setDelegate(nullptr);
    // The services may have gone first at shutdown.
    GameWorldMapManager* manager = GameWorldMapManager::peekInstance();
    if (manager && manager->getMapScene() == this) {
        manager->cleanMapData();
        manager->setMapScene(nullptr);
    }
    releaseResources();
}

bool GameWorldMapScene::init() {
    if (!initOPLayer())
        return false;
    setKeypadEnabled(true);
    audio()->stopBackgroundMusic();
    // Read before anything is loaded: the atlas choice, the picture names and the ambient effects
    // depend on it, and releaseResources uses the same value at the end.
    chapter_ = mapManager()->getChapterNum();
    loadAtlases();
    mapManager()->loadRPGDialogData();
    audio()->preloadBackgroundMusic("GameMusic/map1_1.mp3");
    audio()->preloadBackgroundMusic("GameMusic/map1_2.mp3");
    // Creates contentLayer_, to which the effects, the fog, the genie and the level nodes are
    // added, so it has to come before them.
    buildMapPictures();
    if (chapter_ == 1)
        buildAmbientEffects();
    fogNode_ = DenseFogNode::create();
    contentLayer_->addChild(fogNode_, kFogZOrder);
    buildGenie();
    buildWalletLine();
    // The manager moves the genie, updates the fog with the map height and scrolls the view in
    // this call, so all of these must exist by now.
    mapManager()->addAllMapNode(this);
    buildButtonMenu();
    buildStatisticsFigure();
    skillNode_ = ImmortalSkillNode::create();
    skillNode_->setPosition(ImmortalSkillNode::hiddenPosition());
    addChild(skillNode_, kSkillZOrder);
    // A stored level of 1 or more is selected as if tapped; the default of -1 selects none. The
    // level nodes have to be placed first, since clickLevelNode looks the level up among them.
    const int autoOpen =
        orv::UserDefault::getInstance()->getIntegerForKey(settings_keys::kAutoOpenLevelNode, -1);
    if (autoOpen >= 1)
        mapManager()->clickLevelNode(autoOpen);
    updateImmortalBtn();
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void GameWorldMapScene::loadAtlases() {
    for (const char* sheet : kMapSheets)
        frames()->addSpriteFramesWithFile(std::string(sheet) + ".plist");
    frames()->addSpriteFramesWithFile(chapterSheet(chapter_) + ".plist");
}

// Undoes loadAtlases and buildMapPictures. Each sheet's texture is removed under both file
// endings, so it does not matter which of the two was loaded.
void GameWorldMapScene::releaseResources() {
    std::vector<std::string> sheets(std::begin(kMapSheets), std::end(kMapSheets));
    sheets.push_back(chapterSheet(chapter_));
    for (const std::string& sheet : sheets) {
        frames()->removeSpriteFramesFromFile(sheet + ".plist");
        orv::TextureCache::getInstance()->removeTextureForKey(sheet + ".pvr.ccz");
        orv::TextureCache::getInstance()->removeTextureForKey(sheet + ".png");
    }
    for (int piece = 1; piece <= kMapPieces; ++piece)
        orv::TextureCache::getInstance()->removeTextureForKey(mapPicture(chapter_, piece));
}

void GameWorldMapScene::buildMapPictures() {
    contentLayer_ = orv::Node::create();
    const orv::Size screen = orv::Director::getInstance()->getWinSize();
    // Serves as the running height while the pieces are stacked. With pieces 2000 high, piece 3
    // lies at 0, piece 2 at 2000 and piece 1 at 4000, and the map ends up 6000 high.
    mapHeight_ = 0;
    // Piece 3 is the bottom of the map; the others stack on top of it.
    for (int piece = kMapPieces; piece >= 1; --piece) {
        orv::Sprite* picture = orv::Sprite::create(mapPicture(chapter_, piece));
        picture->setAnchorPoint(orv::Point(0, 0));
        picture->setPosition(0, mapHeight_);
        if (picture->getTexture())
            picture->getTexture()->setAliasTexParameters();
        contentLayer_->addChild(picture, kMapPictureZOrder);
        mapHeight_ += picture->getContentSize().height;
    }
    contentLayer_->setContentSize(orv::Size(screen.width, mapHeight_));
    scrollView_ = orv::ScrollView::create(screen, contentLayer_);
    scrollView_->setDirection(orv::ScrollView::Direction::Vertical);
    scrollView_->setContainerSize(orv::Size(screen.width, mapHeight_));
    scrollView_->setPosition(0, 0);
    scrollView_->setWheelEnabled(true);
    // Scrolling comes back through scrollViewDidScroll, which lets the music follow the view.
    scrollView_->setDelegate(this);
    addChild(scrollView_, kScrollViewZOrder);
}

void GameWorldMapScene::buildAmbientEffects() {
    for (const MapAmbientEffect& effect : chapterOneAmbientEffects()) {
        orv::Sprite* sprite = orv::Sprite::createWithSpriteFrameName(effect.prefix + "_1.png");
        sprite->setPosition(effect.position);
        // The sprite starts on frame 1 of the same series that the animation runs through, so the
        // prefix has to name frames found in the loaded sheets.
        orv::Animate* animate = orv::Animate::create(AnimationStrong::animationWithFrameString(
            effect.prefix, 1, effect.frameCount, effect.secondsPerFrame, false));
        // With a pause, one round is fade in, animation, fade out and wait: ten frames of 0.1
        // seconds and a pause of 4 take 0.3 + 1 + 0.3 + 4 = 5.6 seconds. Without a pause the
        // animation simply loops.
        if (effect.pauseSeconds > 0) {
            // The bugs come out now and then, not all the time.
            sprite->setOpacity(0);
            sprite->runAction(orv::RepeatForever::create(orv::Sequence::create({
                orv::FadeIn::create(0.3f),
                animate,
                orv::FadeOut::create(0.3f),
                orv::DelayTime::create(effect.pauseSeconds),
            })));
        } else {
            sprite->runAction(orv::RepeatForever::create(animate));
        }
        contentLayer_->addChild(sprite, kAmbientZOrder);
    }
}

void GameWorldMapScene::buildGenie() {
    // The outer node is what moves over the map, while the figure inside runs the frame animation.
    // Stopping the outer node's actions for a new walk therefore leaves the figure animated.
    genieNode_ = orv::Node::create();
    orv::Sprite* figure = orv::Sprite::createWithSpriteFrameName("Immortal_15_1.png");
    figure->setAnchorPoint(orv::Point(0.23f, 0.77f));
    figure->setScale(0.7f);
    figure->runAction(orv::RepeatForever::create(orv::Animate::create(
        AnimationStrong::animationWithFrameString("Immortal_15", 1, 13, 1.0f / 12, false))));
    genieNode_->addChild(figure);
    contentLayer_->addChild(genieNode_, kGenieZOrder);
}

// --- the stage and the curtain ----------------------------------------------------------

void GameWorldMapScene::onEnter() {
    OPLayer::onEnter();
    orv::NotificationCenter* centre = orv::NotificationCenter::getInstance();
    centre->addObserver(
        this, [this](orv::Ref*) { pauseMapMusic(); }, AppDelegate::kEnterBackgroundNotification);
    centre->addObserver(
        this, [this](orv::Ref*) { resumeMapMusic(); }, AppDelegate::kEnterForegroundNotification);
    // The curtain's retry offer shows only behind a closed curtain; on the
    // open map a lost answer is the map's to tell.
    centre->addObserver(
        this, [this](orv::Ref*) { requestLost(); }, GameRequestManager::kRequestErrorNotification);
}

void GameWorldMapScene::onExit() {
    orv::NotificationCenter* centre = orv::NotificationCenter::getInstance();
    centre->removeObserver(this, AppDelegate::kEnterBackgroundNotification);
    centre->removeObserver(this, AppDelegate::kEnterForegroundNotification);
    centre->removeObserver(this, GameRequestManager::kRequestErrorNotification);
    // The timers go before the sound is stopped, so neither can fire once the stage has been left.
    unschedule("music.change");
    unschedule("music.ambient");
    audio()->stopBackgroundMusic(true);
    audio()->stopAllEffects();
    OPLayer::onExit();
}

// The flag lets the curtain start the arrival steps once per scene. It does not hold back direct
// calls to runArrivalSteps.
void GameWorldMapScene::loadingSpriteDisappearAnimationEnd() {
    // The map is uncovered: what the last game left to show plays now.
    if (arrived_)
        return;
    arrived_ = true;
    runArrivalSteps();
}

// The scene is replaced only now that the curtain is closed, which hides the change. exitTarget_
// must be set before the curtain starts; with kExitNone nothing happens.
void GameWorldMapScene::loadingSpriteAppearAnimationEnd() {
    if (exitTarget_ == kExitGame)
        orv::Director::getInstance()->replaceScene(GameLoadingLayer::scene());
    else if (exitTarget_ == kExitChapters)
        orv::Director::getInstance()->replaceScene(MapThumbnailScene::scene());
}

void GameWorldMapScene::keyBackClicked() {
    PlatformBridge::getInstance()->showExitAlterView();
}

// --- taps and scrolling --------------------------------------------------------------------

bool GameWorldMapScene::onTouchBegan(orv::Touch* touch) {
    // Refusing the touch here keeps it from the manager, so no level is preselected while the flag
    // is off.
    if (!touchFlag_)
        return false;
    mapManager()->touchBegan(touch);
    return true;
}

void GameWorldMapScene::onTouchMoved(orv::Touch* touch) {
    // The scroll view's own drag state is passed on, so a swipe that scrolls the map drops the
    // preselected level instead of opening it.
    mapManager()->touchMoved(touch, scrollView_->isTouchMoved());
}

void GameWorldMapScene::onTouchEnded(orv::Touch* touch) {
    mapManager()->touchEnded(touch);
}

void GameWorldMapScene::onTouchCancelled(orv::Touch* touch) {
    mapManager()->touchEnded(touch);
}

// Offset 0 shows the bottom of the map, and more negative offsets show higher parts. On a screen
// 960 high with a map of 5000, the range is -4040 to 0, and y = 3000 asks for 480 - 3000 = -2520.
void GameWorldMapScene::autoScrollViewToPos(float y, bool animated) {
    const orv::Size screen = orv::Director::getInstance()->getWinSize();
    // The min keeps the lower bound at or below 0, as std::clamp requires. A map shorter than the
    // screen gets the range 0 to 0 and stays at the bottom.
    const float lowest = std::min(0.0f, screen.height - mapHeight_);
    float target = std::clamp(screen.height / 2 - y, lowest, 0.0f);
    const float current = scrollView_->getContentOffset().y;
    // Taking the larger offset stops the view from climbing: at -2000 a target of -2520 becomes
    // -2000, while a target of -520 is followed downwards. At exactly 0 the target is taken as it
    // is, which allows the first jump up the map.
    if (current != 0)
        target = std::max(target, current);
    scrollView_->setContentOffset(orv::Point(0, target), animated);
}

void GameWorldMapScene::scrollViewDidScroll(orv::ScrollView* view) {
    // The offset is passed on unchanged, on the same negative scale as kMusicBoundary.
    playMusic(view->getContentOffset().y, 1.0f);
}

// Places the genie at once, whereas immortalSpriteWalkDestination moves it there over time.
void GameWorldMapScene::updateImmortalPosition(const orv::Point& point, const orv::Point& offset) {
    genieNode_->setPosition(point + offset);
}

void GameWorldMapScene::immortalSpriteWalkDestination(const orv::Point& point,
                                                      const orv::Point& offset, float seconds) {
    // Ends a move still under way, so that two moves do not pull the genie to different places.
    // For a footprint at (100, 200) and an offset of (-20, 20) it walks to (80, 220).
    genieNode_->stopAllActions();
    genieNode_->runAction(orv::MoveTo::create(seconds, point + offset));
}

// --- leaving ----------------------------------------------------------------------------------

void GameWorldMapScene::enterGame(int level, int tag) {
    // One way out: a second tap while the curtain closes changes nothing.
    if (exitTarget_ != kExitNone)
        return;
    audio()->stopBackgroundMusic();
    audio()->stopAllEffects();
    // Set before the curtain starts: it blocks a second exit and tells
    // loadingSpriteAppearAnimationEnd which scene comes next.
    exitTarget_ = kExitGame;
    // The manager's chapter: a level of another chapter may be set up from
    // here (the level choice of the command line).
    UserManager::sharedUserManager()->gameSceneNewGame(mapManager()->getChapterNum(), level, tag);
    runLoadingAppearAction();
}

void GameWorldMapScene::enterMapThumbnailScene() {
    if (exitTarget_ != kExitNone)
        return;
    audio()->stopBackgroundMusic();
    audio()->stopAllEffects();
    // This way out does not pass through the manager's enterGame, which cleans the map data
    // itself, so the cleaning is done here.
    mapManager()->cleanMapData();
    exitTarget_ = kExitChapters;
    runLoadingAppearAction();
}

bool GameWorldMapScene::isVideoPlaying() const {
    // Without a video player the answer is false.
    return videoPlayer_ && videoPlayer_->getIsPlaying();
}
