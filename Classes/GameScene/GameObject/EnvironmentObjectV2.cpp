/*
 * Builds a scenery from three depth layers and runs the entrance slide, whose end is passed on to
 * the game manager. initEnvironment() fixes the type first, since the music, the builder and the
 * slide all depend on it. The builder loads a sheet, fills the layers and sets the middle layer's
 * offset, and only then are the layers shifted left. environmentBeginMove() later brings shifted
 * layers back while the game layer moves one screen left, and the end of the game layer's action
 * calls environmentMoveFinish(). The destructor frees the sheet and the pictures recorded during
 * building.
 */
#include "GameScene/GameObject/EnvironmentObjectV2.h"

#include <cstdio>
#include <new>

#include "GameScene/GameManager.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/BundleModel.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"

namespace {

constexpr int kFrontZOrder = 3;
constexpr int kMiddleZOrder = 2;
constexpr int kFarZOrder = 1;
constexpr int kPedestalRowZOrder = 3;
constexpr int kGroundZOrder = 2;
constexpr int kFrontPictureZOrder = 1;
constexpr int kBundleCount = 7;
// Pedestal i stands at 68 * i + 35, so the seven run from 35 to 443 on a screen 480 wide.
constexpr float kBundleStep = 68;
constexpr float kFirstBundleX = 35;

const orv::Point kLowerLeft(0, 0);
const orv::Point kUpperLeft(0, 1);
const orv::Point kUpperRight(1, 1);
const orv::Point kCentre(0.5f, 0.5f);

UserManager* user() {
    return UserManager::sharedUserManager();
}

// The parts of the entrance share this curve and one duration, so they keep a fixed ratio: when
// the table has gone 480 * p, the middle layer has gone 110 * p, or 60 * p in the palace.
orv::ActionInterval* slide(float duration, float dx) {
    return orv::EaseSineInOut::create(orv::MoveBy::create(duration, orv::Point(dx, 0)));
}

// A loose picture and a sheet frame are laid on their layer the same way.
orv::Sprite* place(orv::Node* layer, orv::Sprite* picture, const orv::Point& anchor,
                   const orv::Point& position, int zOrder) {
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    layer->addChild(picture, zOrder);
    return picture;
}

}  // namespace

EnvironmentObjectV2* EnvironmentObjectV2::create(int type, orv::Node* movedNode) {
    return orv::createAutoreleased(new (std::nothrow) EnvironmentObjectV2(),
                                   &EnvironmentObjectV2::initEnvironment, type, movedNode);
}

EnvironmentObjectV2::~EnvironmentObjectV2() {
    // Empty when no builder ran, so there is no sheet to free. Both file names are derived from
    // the string loadSheet() stored; if it were changed later, the loaded sheet would not be the
    // one removed.
    if (!resourceStr_.empty()) {
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(resourceStr_ + ".plist");
        orv::TextureCache::getInstance()->removeTextureForKey(resourceStr_ + ".pvr.ccz");
    }
    // Frames taken from the sheet are not listed here, as they go with it; addPicture() records
    // only loose files.
    for (const std::string& file : pictureFiles_)
        orv::TextureCache::getInstance()->removeTextureForKey(file);
}

bool EnvironmentObjectV2::initEnvironment(int type, orv::Node* movedNode) {
    if (!Node::init())
        return false;
    // Has to come before getBgMusicPath(), which reads type_ to choose the track.
    type_ = user()->userModelGetUserIsNew() ? kDesertForest : type;
    movedNode_ = movedNode;
    if (movedNode_)
        movedNode_->setPosition(kScreenOffset, 0);
    moveDuration_ = kMoveDuration;
    orv::AudioEngine::getInstance()->preloadBackgroundMusic(getBgMusicPath());
    frontLayer_ = orv::Node::create();
    middleLayer_ = orv::Node::create();
    farLayer_ = orv::Node::create();
    addChild(frontLayer_, kFrontZOrder);
    addChild(middleLayer_, kMiddleZOrder);
    addChild(farLayer_, kFarZOrder);
    switch (type_) {
        case kDesertForest:
            init_DesertForest();
            break;
        case kGroundRiver:
            init_GroundRiver();
            break;
        case kPalace:
            init_Palace();
            break;
        case kKunlunMountain:
            init_KunlunMountain();
            break;
        default:
            break;
    }
    // The builder has set middleOffset_ by now, so the middle layer starts at -110, or at -60 in
    // the palace. The slide later adds the same amount back, so a layer that takes part in it ends
    // at 0.
    middleLayer_->setPosition(-middleOffset_, 0);
    farLayer_->setPosition(-kFarOffset, 0);
    setPosition(-kScreenOffset, 0);
    return true;
}

std::string EnvironmentObjectV2::getBgMusicPath() const {
    char path[48];
    std::snprintf(path, sizeof path, "GameMusic/game_BgSound%d.mp3",
                  type_ == kDesertForest ? 2 : 1);
    return path;
}

// --- building ---------------------------------------------------------------------------

void EnvironmentObjectV2::loadSheet(const std::string& resource) {
    setResourceStr(resource);
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(resource + ".plist");
}

orv::Sprite* EnvironmentObjectV2::addPicture(orv::Node* layer, const std::string& file,
                                             const orv::Point& anchor, const orv::Point& position,
                                             int zOrder) {
    pictureFiles_.push_back(file);
    return place(layer, orv::Sprite::create(file), anchor, position, zOrder);
}

orv::Sprite* EnvironmentObjectV2::addFrame(orv::Node* layer, const std::string& frame,
                                           const orv::Point& anchor, const orv::Point& position,
                                           int zOrder) {
    return place(layer, orv::Sprite::createWithSpriteFrameName(frame), anchor, position, zOrder);
}

// The row starts one screen to the right, so that the slide brings each
// pedestal under its bundle.
void EnvironmentObjectV2::addPedestals(const char* pattern, float y) {
    orv::Node* row = orv::Node::create();
    row->setPosition(kScreenOffset, 0);
    frontLayer_->addChild(row, kPedestalRowZOrder);
    for (int i = 0; i < kBundleCount; ++i) {
        BundleModel* bundle = user()->gameModelGetBundleModelForBundleIndex(i);
        char frame[64];
        // A bundle without a model gets pedestal 1. The pattern must hold exactly one %d, and a
        // name longer than 63 characters would be cut.
        std::snprintf(frame, sizeof frame, pattern, bundle ? bundle->getBundleBgTag() : 1);
        orv::Sprite* pedestal = orv::Sprite::createWithSpriteFrameName(frame);
        pedestal->setPosition(kBundleStep * static_cast<float>(i) + kFirstBundleX, y);
        pedestal->setBlendFunc(orv::BlendFunc::premultiplied());
        row->addChild(pedestal);
    }
}

// Every odd tile is mirrored so that the seams between tiles match.
orv::Node* EnvironmentObjectV2::addGroundTiles(const std::string& frame, float step, int zOrder) {
    orv::Node* ground = orv::Node::create();
    frontLayer_->addChild(ground, zOrder);
    // Sixteen steps of 63 span 1008 units, more than two screens of 480, so ground remains in view
    // after a shift by one screen.
    for (int i = 0; i < kGroundTileCount; ++i) {
        orv::Sprite* tile = orv::Sprite::createWithSpriteFrameName(frame);
        tile->setAnchorPoint(kLowerLeft);
        tile->setPosition(step * static_cast<float>(i), 0);
        tile->setFlipX(i % 2 == 1);
        // Sampling without smoothing keeps neighbouring colours out of the tile edges, where a
        // seam would show.
        if (tile->getTexture())
            tile->getTexture()->setAliasTexParameters();
        ground->addChild(tile);
    }
    return ground;
}

void EnvironmentObjectV2::init_DesertForest() {
    loadSheet("EnvironmentDesert");
    middleOffset_ = kMiddleOffset;
    addPedestals("desert_bundle_%d.png", 48);
    addGroundTiles("desert_ground.png", 63, kGroundZOrder);
    addPicture(frontLayer_, "desert_front_1.png", kLowerLeft, orv::Point(0, 87),
               kFrontPictureZOrder);
    addPicture(middleLayer_, "desert_front_2.png", kLowerLeft, orv::Point(0, 115));
    // Anchored by its upper left corner at y 320, the picture hangs from the top whatever its
    // height; the two nearer pictures are anchored at their lower left and stand on a fixed line
    // instead.
    addPicture(farLayer_, "desert_front_3.jpg", kUpperLeft, orv::Point(0, 320));
}

// Neither this scenery nor the palace puts anything on the far layer, so their slides leave that
// layer still.
void EnvironmentObjectV2::init_GroundRiver() {
    loadSheet("EnvironmentWater");
    middleOffset_ = kMiddleOffset;
    addPedestals("water_bundle_%d.png", 49);
    addGroundTiles("water_ground.png", 63, kGroundZOrder);
    addFrame(frontLayer_, "water_front1.png", kLowerLeft, orv::Point(0, 85), kFrontPictureZOrder);
    addFrame(middleLayer_, "water_front2.png", kUpperLeft, orv::Point(0, 320));
}

void EnvironmentObjectV2::init_Palace() {
    loadSheet("EnvironmentPalace");
    middleOffset_ = kPalaceMiddleOffset;
    addPedestals("palace_bundle_%d.png", 60);
    // Here the ground shares the front picture's z order instead of lying above it. It is added
    // first, so the picture is drawn over it and the order of these two calls matters.
    addGroundTiles("palace_ground.png", 64, kFrontPictureZOrder);
    addPicture(frontLayer_, "EnvironmentPalace_front.png", kUpperLeft, orv::Point(0, 320),
               kFrontPictureZOrder);
    addFrame(middleLayer_, "palace_bg_1.png", orv::Point(0, 0.5f), orv::Point(65, 233));
    addFrame(middleLayer_, "palace_bg_2.png", orv::Point(0.5f, 1), orv::Point(360, 320));
    addFrame(middleLayer_, "palace_bg_3.png", kCentre, orv::Point(630, 208));
    addFrame(middleLayer_, "palace_bg_4.png", orv::Point(0.5f, 1), orv::Point(825, 320));
}

void EnvironmentObjectV2::init_KunlunMountain() {
    loadSheet("EnvironmentKunlunMountain");
    middleOffset_ = kMiddleOffset;
    addPedestals("kunlunMountain_bundle_%d.png", 54);
    addGroundTiles("kunlunMountain_ground.png", 63, kGroundZOrder);
    addFrame(frontLayer_, "kunlunMountain_front1.png", kLowerLeft, orv::Point(0, 78),
             kFrontPictureZOrder);
    addFrame(middleLayer_, "kunlunMountain_front2_1.png", kUpperLeft, orv::Point(0, 320));
    addFrame(middleLayer_, "kunlunMountain_front2_2.png", orv::Point(0.5f, 0),
             orv::Point(430, 190));
    // Anchored by its right edge at x 960, the end of a stretch two screens wide.
    addFrame(middleLayer_, "kunlunMountain_front2_3.png", kUpperRight, orv::Point(960, 320));
    addFrame(farLayer_, "kunlunMountain_front3.png", kUpperLeft, orv::Point(0, 320));
}

// --- the slide ----------------------------------------------------------------------------

void EnvironmentObjectV2::environmentBeginMove() {
    orv::AudioEngine::getInstance()->playBackgroundMusic(getBgMusicPath(), true);
    switch (type_) {
        case kDesertForest:
            desertForest_RunMoveAction();
            break;
        case kGroundRiver:
            groundRiver_RunMoveAction();
            break;
        case kPalace:
            palace_RunMoveAction();
            break;
        case kKunlunMountain:
            kunlunMountain_RunMoveAction();
            break;
        // An unknown type has its music started but gets no slide and no sound effect, so
        // environmentMoveFinish() is not reached from here.
        default:
            return;
    }
    orv::AudioEngine::getInstance()->playEffect("GameMusic/game_env_move.mp3");
}

// Only the game layer's action reports the end: without a moved node the layers still slide, but
// nothing here calls environmentMoveFinish(). The layers need no callback of their own, as they
// move for the same four seconds.
void EnvironmentObjectV2::runMoveActions(bool moveFarLayer) {
    if (movedNode_) {
        // The slide runs on the game layer, so it holds the scenery until
        // it has called back.
        orv::RefPtr<EnvironmentObjectV2> self(this);
        movedNode_->runAction(orv::Sequence::create(
            slide(moveDuration_, -kScreenOffset),
            orv::CallFunc::create([self] { self->environmentMoveFinish(); })));
    }
    middleLayer_->runAction(slide(moveDuration_, middleOffset_));
    if (moveFarLayer)
        farLayer_->runAction(slide(moveDuration_, kFarOffset));
}

void EnvironmentObjectV2::desertForest_RunMoveAction() {
    runMoveActions(true);
}

void EnvironmentObjectV2::groundRiver_RunMoveAction() {
    runMoveActions(false);
}

void EnvironmentObjectV2::palace_RunMoveAction() {
    runMoveActions(false);
}

void EnvironmentObjectV2::kunlunMountain_RunMoveAction() {
    runMoveActions(true);
}

void EnvironmentObjectV2::environmentMoveFinish() {
    // A second call stops here, so the manager is told once. The flag is set before that call, so
    // isMoveFinished() already reads true inside environmentObjectMoveEnd().
    if (moveFinished_)
        return;
    moveFinished_ = true;
    // Without a manager the slide ends quietly and starts nothing.
    if (GameManager* manager = GameManager::sharedGameManagerIfAny())
        manager->environmentObjectMoveEnd();
}
