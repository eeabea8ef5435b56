/*
 * Shows the chapter tiles, plays a pending unlock and hands the chosen chapter to the world map.
 * The loading curtain drives the flow: its opening starts the unlock burst if the user record
 * names a chapter, and its closing after a tap replaces the scene. The chapter numbers kept here
 * act as guards, so a second tap or a second burst is dropped. The tiles call back into this
 * layer, which passes lock state and the chosen chapter on to the map manager.
 */
#include "WorldMap/MapThumbnailScene.h"

#include <new>

#include "UserManager/UserManager.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/GameWorldMapScene.h"
#include "WorldMap/MapChapterNode.h"
#include "WorldMap/MapThumbnailSceneHelper.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/widgets/MenuItem.h"
#include "orv/widgets/ScrollView.h"

namespace {

const char* const kAtlas = "GameMapThumbnailFrames.plist";
const char* const kAtlasTexture = "GameMapThumbnailFrames.pvr.ccz";
const char* const kPage = "map_thumbnail_bg.png";
const char* const kClickSound = "GameMusic/UI_ClickBtn_1.mp3";
// Tiles sit over the page, which is the scroll view's content.
constexpr int kChapterNodeZOrder = 1;

// This switch acts on the shared dispatcher, not just on this layer, so whatever turns it off must
// be followed by a call that turns it on.
void switchTouches(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

}  // namespace

orv::Scene* MapThumbnailScene::scene() {
    orv::Scene* scene = orv::Scene::create();
    if (MapThumbnailScene* layer = create())
        scene->addChild(layer);
    return scene;
}

MapThumbnailScene* MapThumbnailScene::create() {
    return orv::createAutoreleased(new (std::nothrow) MapThumbnailScene(),
                                   &MapThumbnailScene::init);
}

MapThumbnailScene::~MapThumbnailScene() {
    ORV_SAFE_RELEASE_NULL(chapterNodes_);
    orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kAtlas);
    orv::TextureCache::getInstance()->removeTextureForKey(kAtlasTexture);
}

bool MapThumbnailScene::init() {
    if (!OPLayer::init())
        return false;
    setKeypadEnabled(true);
    // The atlas and the node array must both be ready before buildPage, which creates the tiles
    // and adds them to the array.
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas);
    chapterNodes_ = orv::Array::create();
    // Keeps the array alive past the autorelease of create; the destructor gives this reference
    // back.
    chapterNodes_->retain();
    buildPage();
    return true;
}

void MapThumbnailScene::buildPage() {
    orv::Node* page = orv::Node::create();
    orv::Sprite* picture = orv::Sprite::create(kPage);
    picture->setAnchorPoint(orv::Point(0, 0));
    picture->setPosition(0, 0);
    picture->getTexture()->setAliasTexParameters();
    page->addChild(picture, 0);
    // The tiles' spots are on a screen-sized page, whatever size the
    // picture comes in.
    const orv::Size screen = orv::Director::getInstance()->getWinSize();
    page->setContentSize(screen);

    scrollView_ = orv::ScrollView::create(screen, page);
    scrollView_->setDirection(orv::ScrollView::Direction::Horizontal);
    // Container and view have the same size and touch is off, so the page stays put under the
    // player's finger.
    scrollView_->setContainerSize(screen);
    scrollView_->setTouchEnabled(false);
    scrollView_->setDelegate(this);
    scrollView_->setPosition(0, 0);
    addChild(scrollView_, 0);

    for (int chapter = 1; chapter <= getChapterCount(0); ++chapter) {
        MapChapterNode* node = MapChapterNode::create(this, chapter);
        page->addChild(node, kChapterNodeZOrder);
        // Nodes are added in chapter order from 1, which is what lets getChapterNode find chapter
        // n at index n - 1.
        chapterNodes_->addObject(node);
    }
}

int MapThumbnailScene::getChapterCount(int /*page*/) const {
    return MapThumbnailSceneHelper::kChapterCount;
}

bool MapThumbnailScene::chapterIsUnlock(int chapter) const {
    return GameWorldMapManager::getInstance()->chapterIsUnlock(chapter);
}

// Chapter 1 is index 0 and chapter 8 index 7. The range check also covers 0, the value that stands
// for no chapter.
MapChapterNode* MapThumbnailScene::getChapterNode(int chapter) const {
    if (chapter < 1 || chapter > static_cast<int>(chapterNodes_->count()))
        return nullptr;
    return static_cast<MapChapterNode*>(
        chapterNodes_->objectAtIndex(static_cast<std::size_t>(chapter - 1)));
}

void MapThumbnailScene::setAllChaptersEnabled(bool enabled) {
    for (orv::Ref* object : *chapterNodes_)
        static_cast<MapChapterNode*>(object)->setChapterIsEnable(enabled);
}

// --- choosing a chapter --------------------------------------------------------------------

void MapThumbnailScene::clickMapCallback(orv::Ref* item) {
    auto* tile = dynamic_cast<orv::MenuItem*>(item);
    // The choice is made once and never reset here, so taps during the closing curtain cannot
    // change the chapter or start the curtain again.
    if (!tile || chosenChapter_ > 0)
        return;
    orv::AudioEngine::getInstance()->playEffect(kClickSound);
    chosenChapter_ = tile->getTag();
    // The map manager must know the chapter before the curtain has closed, because the world map
    // scene is created at that moment and is given no chapter as an argument.
    GameWorldMapManager::getInstance()->setChapterNum(chosenChapter_);
    runLoadingAppearAction();
}

void MapThumbnailScene::loadingSpriteAppearAnimationEnd() {
    // The curtain covers the screen: only a chosen chapter leaves.
    if (chosenChapter_ > 0)
        orv::Director::getInstance()->replaceScene(GameWorldMapScene::scene());
}

void MapThumbnailScene::keyBackClicked() {
    showExitAlterView();
}

// --- the unlock burst ----------------------------------------------------------------------

void MapThumbnailScene::loadingSpriteDisappearAnimationEnd() {
    // Only the first opening of the curtain counts; without this flag a later one would look for
    // an unlock again.
    if (arrived_)
        return;
    arrived_ = true;
    const int chapter = UserManager::sharedUserManager()->userModelGetUserNewUnLockChapterTag();
    if (chapter > 0)
        unlockNewChapter(chapter);
}

// Locks all input, then lets the chapter's own node play the burst. Touches stay off until
// unlockChapterFinish runs, so every path from here has to reach it. A chapter with no tile has no
// burst to wait for and finishes at once.
void MapThumbnailScene::unlockNewChapter(int chapter) {
    if (unlockingChapter_ > 0)
        return;
    unlockingChapter_ = chapter;
    switchTouches(false);
    setAllChaptersEnabled(false);
    if (MapChapterNode* node = getChapterNode(chapter))
        node->unlockChapter();
    else
        unlockChapterFinish();
}

// Works on the chapter remembered by unlockNewChapter and so must follow it. unlockingChapter_ is
// left set, which blocks a second burst on this overview.
void MapThumbnailScene::unlockChapterFinish() {
    const int chapter = unlockingChapter_;
    GameWorldMapManager::getInstance()->setChapterIsUnlock(chapter, true);
    // Clearing the tag to -1 fails the "chapter > 0" test of the next overview, so the same burst
    // is not played twice.
    UserManager::sharedUserManager()->userModelSetUserNewUnLockChapterTag(-1);
    if (MapChapterNode* node = getChapterNode(chapter)) {
        node->setIsUnlock(true);
        // Only this tile is enabled again; the others keep the disabled state set before the
        // burst.
        node->setChapterIsEnable(true);
    }
    switchTouches(true);
}
