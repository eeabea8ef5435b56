/*
 * Builds one chapter's spot on the overview from the user's progress and plays its unlock burst. A
 * chapter that was just unlocked is first built as locked, with its tile at scale 0 under the
 * lock, so that unlockChapter() has something to animate. The tile's scale also decides whether it
 * can be enabled, so setChapterIsEnable() has an effect only after the tile has grown. The scene
 * receives the taps and the end of the burst.
 */
#include "WorldMap/MapChapterNode.h"

#include <new>

#include "HelperClass/MenuItemScaleSprite.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/MapStarPlatformNode.h"
#include "WorldMap/MapThumbnailScene.h"
#include "WorldMap/MapThumbnailSceneHelper.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/String.h"
#include "orv/scene/Sprite.h"
#include "orv/widgets/Menu.h"

namespace {

constexpr float kEnabledScale = 0.9f;
constexpr float kBurstDelay = 0.5f;
constexpr float kLockBurstSeconds = 0.5f;
constexpr float kLockBurstScale = 1.7f;
constexpr float kTileGrowSeconds = 0.8f;
constexpr float kTileElasticPeriod = 0.3f;
constexpr float kTileFadeSeconds = 0.5f;

}  // namespace

MapChapterNode* MapChapterNode::create(MapThumbnailScene* scene, int chapter) {
    return orv::createAutoreleased(new (std::nothrow) MapChapterNode(),
                                   &MapChapterNode::initWithChapter, scene, chapter);
}

bool MapChapterNode::initWithChapter(MapThumbnailScene* scene, int chapter) {
    if (!Node::init())
        return false;
    scene_ = scene;
    chapterNumber_ = chapter;
    setPosition(MapThumbnailSceneHelper::getMapThumbnailPosition(chapter));
    setRotation(MapThumbnailSceneHelper::getMapThumbnailRotation(chapter));

    menu_ = orv::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_, 0);

    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    starPlatform_ = MapStarPlatformNode::create(map->getChapterRecieveStarCount(chapter),
                                                map->getChapterTotalStarCount(chapter));
    starPlatform_->setPosition(MapThumbnailSceneHelper::getStarPlatformPosition(chapter));
    // The plate stays level however the tile is tilted.
    starPlatform_->setRotation(-getRotation());
    addChild(starPlatform_, 2);

    const bool open = map->getChapterIsUnlock(chapter);
    // Already open in the record, but shown as locked until the burst has played.
    const bool justUnlocked =
        chapter == UserManager::sharedUserManager()->userModelGetUserNewUnLockChapterTag();
    if (open && !justUnlocked) {
        addThumbItem(1);
    } else {
        addThumbItem(0);
        addLock();
    }
    // An open chapter above kTiledChapters got no tile from addThumbItem(), so it shows the lock
    // instead of an empty spot.
    if (!tileItem_ && !lockSprite_)
        addLock();
    setIsUnlock(open && !justUnlocked);
    // Enables a tile built at scale 1, while one waiting at scale 0 stays disabled.
    setChapterIsEnable(true);
    return true;
}

void MapChapterNode::setIsUnlock(bool open) {
    isUnlock_ = open;
    starPlatform_->setVisible(open);
}

void MapChapterNode::addThumbItem(float scale) {
    // Also returns when a tile exists, so a repeated call can't add a second button.
    if (chapterNumber_ < 1 || chapterNumber_ > kTiledChapters || tileItem_)
        return;
    orv::Sprite* picture = orv::Sprite::createWithSpriteFrameName(
        orv::String::createWithFormat("map_t_unlock_%d.png", chapterNumber_)->getString());
    // The scene is the target, so a tap goes straight to it; the tag set below carries the chapter
    // number.
    tileItem_ = MenuItemScaleSprite::create(picture, scene_,
                                            orv_menu_selector(MapThumbnailScene::clickMapCallback));
    tileItem_->setTag(chapterNumber_);
    tileItem_->setScale(scale);
    // A tile still to burst in starts unseen and fades in with the burst.
    if (scale < kEnabledScale)
        tileItem_->setOpacity(0);
    menu_->addChild(tileItem_);
}

void MapChapterNode::addLock() {
    lockSprite_ = orv::Sprite::createWithSpriteFrameName("map_t_lock_map.png");
    addChild(lockSprite_, 1);
}

// Tests the scale at the moment of the call, so a tile that was too small then needs another call
// once it has grown.
void MapChapterNode::setChapterIsEnable(bool enabled) {
    if (tileItem_)
        tileItem_->setEnabled(enabled && tileItem_->getScale() >= kEnabledScale);
}

// Lock and tile start together after kBurstDelay. The scene is told after 1.3 seconds with a tile
// (0.5 + 0.8, the longer of growing and fading in), or after 1.0 without one (0.5 + 0.5, when the
// lock is gone). isUnlock_ and the tile's enabled state are left as they are.
void MapChapterNode::unlockChapter() {
    if (lockSprite_) {
        lockSprite_->runAction(orv::Sequence::create(
            {orv::DelayTime::create(kBurstDelay),
             orv::Spawn::create(orv::ScaleTo::create(kLockBurstSeconds, kLockBurstScale),
                                orv::FadeOut::create(kLockBurstSeconds)),
             orv::RemoveSelf::create()}));
        // The sprite removes itself when its sequence ends, so the pointer is dropped now and
        // can't outlive it.
        lockSprite_ = nullptr;
    }
    MapThumbnailScene* scene = scene_;
    // Captures the scene rather than this node, so the callback does not read the node's members.
    orv::CallFunc* finish = orv::CallFunc::create([scene] { scene->unlockChapterFinish(); });
    if (!tileItem_) {
        runAction(
            orv::Sequence::create(orv::DelayTime::create(kBurstDelay + kLockBurstSeconds), finish));
        return;
    }
    tileItem_->runAction(orv::Sequence::create(
        {orv::DelayTime::create(kBurstDelay),
         orv::Spawn::create(orv::EaseElasticOut::create(orv::ScaleTo::create(kTileGrowSeconds, 1),
                                                        kTileElasticPeriod),
                            orv::FadeIn::create(kTileFadeSeconds)),
         finish}));
}
