/*
 * Plays the time-bonus flight and delays the release of touches and hints, using actions run on
 * this node and on the effect sprite. A flight shows a caption, moves a sprite to the target and
 * then reports its landing to the game manager. The remembered sprite pointer links the steps: a
 * new flight clears the old sprite through it, and the landing uses it to decide what to remove.
 * Delayed calls look up the manager when they fire, because it may have gone by then.
 */
#include "GameScene/HudObject/GameHudObject.h"

#include <new>

#include "GameScene/GameManager.h"
#include "HelperClass/AnimationStrong.h"
#include "UserManager/UserManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/scene/Sprite.h"

namespace {

constexpr float kAwardX = 240;
// At this rate the 3 s flight passes through about 25 frames, so the animation has to loop.
constexpr float kEffectFrameSeconds = 0.12f;

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

// Read at the moment a delayed call fires, since cleanup may begin after the call was queued.
bool cleaningUp() {
    return UserManager::sharedUserManager()->gameModelGetGameEndCleanResourceState();
}

}  // namespace

GameHudObject* GameHudObject::gameHudObject() {
    return orv::createAutoreleased(new (std::nothrow) GameHudObject(), &GameHudObject::init);
}

void GameHudObject::showAward(float y) {
    orv::Sprite* award = orv::Sprite::createWithSpriteFrameName("award_time.png");
    // Starts transparent so that the fade-in has something to do. The caption lasts 0.5 + 1.0 +
    // 0.3 = 1.8 s and is gone before the 3 s flight lands.
    award->setOpacity(0);
    award->setPosition(kAwardX, y);
    addChild(award, kAwardZOrder, kAwardTag);
    award->runAction(orv::Sequence::create({
        orv::FadeIn::create(0.5f),
        orv::DelayTime::create(1.0f),
        orv::FadeOut::create(0.3f),
        // Removed as itself: the start caption may carry the same tag.
        orv::RemoveSelf::create(),
    }));
}

void GameHudObject::runTimeLineAddTimeActionStart(const orv::Point& from, const orv::Point& to) {
    setStartPostion(from);
    setEndPosition(to);
    // Both points arrive in world coordinates, while children are placed in this node's space. The
    // stored start and end stay in world coordinates.
    const orv::Point start = convertToNodeSpace(from);
    showAward(start.y);
    // A bonus still flying is replaced: only one effect is remembered.
    removeLineAddTimeEffect();
    orv::Sprite* effect = orv::Sprite::createWithSpriteFrameName("effect_lineobject_addtime_1.png");
    effect->setPosition(start);
    addChild(effect, kEffectZOrder);
    // The looping animation never ends, so it runs beside the flight as its own action; placed in
    // the sequence, it would keep the landing call from being reached.
    effect->runAction(
        orv::RepeatForever::create(orv::Animate::create(AnimationStrong::animationWithFrameString(
            "effect_lineobject_addtime", 1, 6, kEffectFrameSeconds, false))));
    // As a child of the sprite, the trail moves with it and leaves with it.
    effect->addChild(orv::ParticleSystem::create("LineParticle.plist"), -1);
    // The move starts slowly and speeds up towards the target. The callback can hold the bare
    // sprite pointer because the sprite itself runs this sequence.
    effect->runAction(orv::Sequence::create(
        orv::EaseExponentialIn::create(orv::MoveTo::create(kFlightSeconds, convertToNodeSpace(to))),
        orv::CallFunc::create([this, effect] { runTimeLineAddTimeActionEnd(effect); })));
    setLineObjectAddTimeEffectSprite(effect);
}

// Only the remembered sprite is removed, so a landing cannot take away a different effect that has
// been set meanwhile. The landing is reported in either case, unless cleanup has begun.
void GameHudObject::runTimeLineAddTimeActionEnd(orv::Sprite* effect) {
    if (effect == effectSprite_)
        removeLineAddTimeEffect();
    if (!cleaningUp())
        reportFlightEnd();
}

void GameHudObject::reportFlightEnd() {
    if (GameManager* manager = game())
        manager->lineObjectAddLineBonusEffectEnd();
}

// Does nothing when no effect is remembered. Stopping the actions also cancels a landing call
// still to come, so an effect removed in flight does not report its arrival.
void GameHudObject::removeLineAddTimeEffect() {
    if (!effectSprite_)
        return;
    // The sprite may be running this very call's sequence: keep it alive
    // until the call returns.
    orv::RefPtr<orv::Sprite> keep(effectSprite_);
    effectSprite_->stopAllActions();
    effectSprite_->removeFromParent();
    effectSprite_ = nullptr;
}

// The flag is only recorded for getUserTouchEnable; the delayed call passes true whatever its
// value. A negative delay counts as zero.
void GameHudObject::runHandleUserTouchEnableActionStart(float delay, bool flag) {
    setUserTouchEnable(flag);
    runAction(orv::Sequence::create(orv::DelayTime::create(delay < 0 ? 0 : delay),
                                    orv::CallFunc::create([] {
                                        GameManager* manager = game();
                                        if (manager && !cleaningUp())
                                            manager->commonInterfaceHandleUserTouch(true);
                                    })));
}

void GameHudObject::runHandleTipObjectEnableActionStart(float delay, bool flag) {
    setTipEnable(flag);
    // The flag is captured by value because the call runs after this method has returned.
    runAction(orv::Sequence::create(orv::DelayTime::create(delay < 0 ? 0 : delay),
                                    orv::CallFunc::create([flag] {
                                        GameManager* manager = game();
                                        if (!manager)
                                            return;
                                        if (flag)
                                            manager->tipObjectResume();
                                        else
                                            manager->tipObjectPause();
                                    })));
}
