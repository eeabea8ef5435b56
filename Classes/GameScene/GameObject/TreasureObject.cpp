/*
 * A treasure goes from covered through revealed to collected, and its pieces tell the stage: a
 * null coverSprite_ means the reveal has begun, an enabled treasureItem_ that it has finished.
 * handleTreasureCollectable drops the cover and runs a movement whose closing callback enables the
 * item and tells the bundle. A click is only passed on to the bundle;
 * runCollectTreasureActionStart plays the collection and, for a collectable treasure, the coin
 * effect. becomeTreasureMissonTreasure works before, during and after the reveal, so the mission
 * look can be shown from two places.
 */
#include "GameScene/GameObject/TreasureObject.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/TreasureAnimationHelper.h"
#include "HelperClass/AnimationStrong.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/platform/Random.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/TextureCache.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

const orv::Point kTreasurePlace(3, 0);
const orv::Point kNamePlatePlace(3, 90);
// Measured inside the name plate, since the label is the plate's child; the other places are in
// this node's space.
const orv::Point kNamePlace(9, 63);
constexpr float kTreasureScale = 0.3f;

}  // namespace

TreasureObject* TreasureObject::treasureObject(int kind, int coins, bool mission,
                                               const std::string& name) {
    return orv::createAutoreleased(new (std::nothrow) TreasureObject(),
                                   &TreasureObject::initTreasureObject, kind, coins, mission, name);
}

TreasureObject::~TreasureObject() {
    ORV_SAFE_RELEASE(fogAnimate_);
    // The pictures were loaded for this game only; the sprites that still
    // show them keep their own hold.
    for (int kind : loadedKinds_)
        orv::TextureCache::getInstance()->removeTextureForKey(imageForKind(kind));
}

// Retaining before releasing keeps the animation alive when the one already held is set again.
void TreasureObject::setFogAnimate(orv::Animation* animation) {
    ORV_SAFE_RETAIN(animation);
    ORV_SAFE_RELEASE(fogAnimate_);
    fogAnimate_ = animation;
}

std::string TreasureObject::imageForKind(int kind) {
    char name[40];
    std::snprintf(name, sizeof name, "game_treasure_%d.png", kind);
    return name;
}

// Notes the kind before loading its picture, once per kind however many sprites are made. A
// treasure that starts as kind 3 and becomes kind 8 has both noted, and the destructor drops both
// textures.
orv::Sprite* TreasureObject::treasureImage() {
    if (std::find(loadedKinds_.begin(), loadedKinds_.end(), treasureKind_) == loadedKinds_.end())
        loadedKinds_.push_back(treasureKind_);
    return orv::Sprite::create(imageForKind(treasureKind_));
}

bool TreasureObject::initTreasureObject(int kind, int coins, bool mission,
                                        const std::string& name) {
    // The node always starts as an ordinary treasure; the bundle keeps the
    // level's mission flag and name for the collection report.
    static_cast<void>(mission);
    static_cast<void>(name);
    if (!Node::init())
        return false;
    treasureKind_ = kind;
    coinCoint_ = coins;
    missionTreasure_ = false;

    // Two calls, because the item needs a separate sprite for each of its two looks.
    treasureItem_ = orv::MenuItemSprite::create(treasureImage(), treasureImage(),
                                                [this](orv::Ref*) { clickTreasure(); });
    if (!treasureItem_)
        return false;
    treasureItem_->setAnchorPoint(orv::Point(0.5f, 0.2f));
    treasureItem_->setScale(kTreasureScale);
    // Disabled and hidden under the cover: no click can reach the bundle before
    // treasureAppearActionEnd.
    treasureItem_->setEnabled(false);
    treasureItem_->setVisible(false);
    menu_ = orv::Menu::createWithItem(treasureItem_);
    menu_->setPosition(kTreasurePlace);
    addChild(menu_);

    coverSprite_ = orv::Sprite::createWithSpriteFrameName("gamelayer_treasure_cover.png");
    coverSprite_->setPosition(kTreasurePlace);
    addChild(coverSprite_, 1);

    setFogAnimate(
        AnimationStrong::animationWithFrameString("treasure_openflog", 1, 7, 1.0f / 12, false));
    return true;
}

// The flag is stored on every call, but the reveal runs only once, since the cover is gone
// afterwards. A later false does not cover the treasure again; it only keeps the sound and the
// coin effect out of the collection.
void TreasureObject::handleTreasureCollectable(bool collectable) {
    treasureCollectable_ = collectable;
    if (!collectable || !coverSprite_)
        return;
    coverSprite_->removeFromParent();
    coverSprite_ = nullptr;
    treasureItem_->setVisible(true);
    // The two low bits give 0..3, so the movement is 1..4: bits 10 make 2 + 1 = 3, the stretching
    // reveal.
    const int movement = static_cast<int>(orv::random::arc4random() & 3) + 1;
    treasureItem_->runAction(orv::Sequence::create({
        orv::DelayTime::create(0.1f),
        TreasureAnimationHelper::getTreasureAppearAction(movement),
        orv::DelayTime::create(0.1f),
        orv::CallFunc::create([this] { treasureAppearActionEnd(); }),
    }));
}

void TreasureObject::treasureAppearActionEnd() {
    // Enabling the item also marks the reveal as finished, which becomeTreasureMissonTreasure
    // checks.
    treasureItem_->setEnabled(true);
    if (missionTreasure_) {
        if (nameBgSprite_)
            nameBgSprite_->setVisible(true);
        if (treasureNameLabel_)
            treasureNameLabel_->setVisible(true);
        addLightEffectSprite();
    }
    if (bundleObject_)
        bundleObject_->treasureAppearComplete();
}

void TreasureObject::addLightEffectSprite() {
    // Both the end of the reveal and a late change to a mission treasure come here; one light is
    // enough.
    if (effectLightSprite_)
        return;
    effectLightSprite_ = orv::Sprite::createWithSpriteFrameName("mission_treasure_light.png");
    effectLightSprite_->setPosition(25, 20);
    addChild(effectLightSprite_, -2);
    effectLightSprite_->runAction(orv::RepeatForever::create(orv::RotateBy::create(3.0f, 360.0f)));
}

void TreasureObject::clickTreasure() {
    if (bundleObject_)
        bundleObject_->collectTreasure(0);
}

void TreasureObject::runCollectTreasureActionStart() {
    if (missionTreasure_ && nameBgSprite_) {
        nameBgSprite_->removeFromParent();
        nameBgSprite_ = nullptr;
        // The label went with the plate, its parent, so its pointer must be cleared too or later
        // calls would use a dead label.
        treasureNameLabel_ = nullptr;
    }
    treasureItem_->setEnabled(false);
    // A reveal still running would otherwise reach its closing callback and enable the item again
    // in the middle of the collection.
    treasureItem_->stopAllActions();
    treasureItem_->runAction(
        orv::Sequence::create(TreasureAnimationHelper::getTreasuerDisappearAction(),
                              orv::CallFunc::create([this] { runCollectTreasureActionEnd(); })));
    if (treasureCollectable_) {
        orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_Coin_1.mp3");
        runGenerateScoreEffectActionStart();
    }
}

// The collect movement leaves the picture small and half faded, so hiding it is a step of its own.
void TreasureObject::runCollectTreasureActionEnd() {
    treasureItem_->setVisible(false);
}

void TreasureObject::runGenerateScoreEffectActionStart() {
    char text[24];
    std::snprintf(text, sizeof text, "+%d", coinCoint_);
    // Label and coin are made at the first use and only shown again later, so text and place are
    // set on each run.
    if (!scoreLabel_) {
        scoreLabel_ = orv::LabelBMFont::create(text, "Fnt_Cooper.fnt");
        addChild(scoreLabel_, 3);
    }
    scoreLabel_->setString(text);
    scoreLabel_->setPosition(0, 35);
    scoreLabel_->setVisible(true);
    scoreLabel_->runAction(orv::MoveBy::create(1.2f, orv::Point(0, 15)));

    if (!coinSprite_) {
        coinSprite_ = orv::Sprite::createWithSpriteFrameName("animation_coin_0.png");
        coinSprite_->setAnchorPoint(orv::Point(0.5f, 0.1f));
        addChild(coinSprite_, 3);
    }
    coinSprite_->setVisible(true);
    // The coin's animation times the whole effect: its closing callback hides the score label as
    // well.
    coinSprite_->runAction(orv::Sequence::create(
        orv::Animate::create(
            AnimationStrong::animationWithFrameString("animation_coin", 0, 14, 0.08f, false)),
        orv::CallFunc::create([this] { runGenerateScoreEffectActionEnd(); })));
}

void TreasureObject::runGenerateScoreEffectActionEnd() {
    if (scoreLabel_)
        scoreLabel_->setVisible(false);
    if (coinSprite_)
        coinSprite_->setVisible(false);
}

// Puts each character on its own line for the upright name plate. A lead byte from 0x82 up takes
// three bytes, any other takes one: "A" followed by a three-byte character is cut at 0 and 1 and
// gives two lines. The break goes before every character but the first, so there is none at the
// end, and an empty name gives an empty text.
std::string TreasureObject::verticalName(const std::string& name) {
    std::string lines;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // A truncated last character keeps what bytes it has.
        const std::size_t length = lead >= 0x82 ? 3 : 1;
        if (!lines.empty())
            lines += '\n';
        lines.append(name, i, length);
        i += length;
    }
    return lines;
}

// May be called again with another kind and name: plate and label are then reused. New ones start
// hidden, because the treasure may still be covered.
void TreasureObject::becomeTreasureMissonTreasure(int kind, const std::string& name) {
    treasureKind_ = kind;
    missionTreasure_ = true;
    treasureItem_->setNormalImage(treasureImage());

    if (nameBgSprite_) {
        nameBgSprite_->setDisplayFrameWithName("misson_treasure_bg.png");
    } else {
        nameBgSprite_ = orv::Sprite::createWithSpriteFrameName("misson_treasure_bg.png");
        nameBgSprite_->setPosition(kNamePlatePlace);
        nameBgSprite_->setVisible(false);
        addChild(nameBgSprite_, -1);
    }
    const std::string vertical = verticalName(name);
    if (treasureNameLabel_) {
        treasureNameLabel_->setString(vertical);
    } else {
        treasureNameLabel_ = orv::LabelTTF::create(vertical, "Helvetica Bold", 12);
        treasureNameLabel_->setPosition(kNamePlace);
        treasureNameLabel_->setVisible(false);
        nameBgSprite_->addChild(treasureNameLabel_);
    }
    // A treasure already revealed shows the mission look at once.
    if (!coverSprite_ && treasureItem_->isEnabled()) {
        // During the reveal the item is still disabled, so this is skipped;
        // treasureAppearActionEnd then finds missionTreasure_ set and shows the same pieces.
        nameBgSprite_->setVisible(true);
        treasureNameLabel_->setVisible(true);
        addLightEffectSprite();
    }
}
