/*
 * Plays a monster's strike as a chain in which the callback ending one action starts the next
 * step, from shake and dimming through the ghost and its effect to the flying hands. A type
 * without a ghost sprite, or an attack of zero hands, leaves the chain early through
 * leaveWithoutAttack. `showing_` decides whether touches are claimed, and `handsInFlight_` holds
 * back the request to remove the layer. The layer needs its parent before showMonster, because the
 * parent is what shakes.
 */
#include "GameScene/GameObject/GameDisasterObject.h"

#include <new>

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/FlopObject.h"
#include "HelperClass/AnimationStrong.h"
#include "HelperClass/ShakeAnimation.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/LevelMonsterModel.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/Sprite.h"

namespace {

const orv::Point kEffectPosition(359, 148);
const orv::Point kHandStart(318, 120);
constexpr float kHandStartScale = 0.5f;
constexpr float kHandEndScale = 0.8f;
constexpr std::uint8_t kDarkOpacity = 150;

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

LevelMonsterModel* monster() {
    return UserManager::sharedUserManager()->gameModelGetLevelMonsterModel();
}

}  // namespace

GameDisasterObject* GameDisasterObject::create(int type) {
    return orv::createAutoreleased(new (std::nothrow) GameDisasterObject(),
                                   &GameDisasterObject::initWithType, type);
}

bool GameDisasterObject::initWithType(int type) {
    if (!Layer::init())
        return false;
    // Only touches that onTouchBegan claims are swallowed, so clearing `showing_` lets them
    // through while the layer is still in place.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    curType_ = type;
    if (type == kGameDisasterGhost) {
        ghost_ = orv::Sprite::createWithSpriteFrameName("disaster_ghost_1.png");
        ghost_->setAnchorPoint(orv::Point(0, 0));
        ghost_->setPosition(0, 0);
        addChild(ghost_, 1);
    }
    // Starts fully transparent and lies below the ghost (1), its effect and the hands (2), so
    // darkening the table leaves them bright.
    dim_ = orv::ColorLayer::create(orv::Color4B(0, 0, 0, 0), 480, 320);
    addChild(dim_, 0);
    return true;
}

bool GameDisasterObject::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    // Hidden while the game is paused: the pause panel takes the touches.
    return showing_ && isVisible();
}

void GameDisasterObject::showMonster() {
    showing_ = true;
    if (orv::Node* table = getParent())
        table->runAction(ShakeAnimation::create(2, 15));
    dim_->runAction(orv::FadeTo::create(kShakeSeconds, kDarkOpacity));
    // The wait runs on this layer, not on the table, so the chain goes on even without a parent.
    // The hands set off after 2.3 + 23 x 0.125 + 11 x 0.125 = 6.55 s.
    runAction(orv::Sequence::create(orv::DelayTime::create(kShakeSeconds),
                                    orv::CallFunc::create([this] { colorlayerFadeInFinish(); })));
}

void GameDisasterObject::colorlayerFadeInFinish() {
    if (!ghost_) {
        leaveWithoutAttack();
        return;
    }
    ghost_->runAction(
        orv::Sequence::create(orv::Animate::create(AnimationStrong::animationWithFrameString(
                                  "disaster_ghost", 1, kGhostFrames, kFrameDelay, false)),
                              orv::CallFunc::create([this] { ghostAnimationFinish(); })));
}

void GameDisasterObject::ghostAnimationFinish() {
    ghostEffect_ = orv::Sprite::createWithSpriteFrameName("disaster_ghost_effect_1.png");
    ghostEffect_->setPosition(kEffectPosition);
    addChild(ghostEffect_, 2);
    ghostEffect_->runAction(
        orv::Sequence::create(orv::Animate::create(AnimationStrong::animationWithFrameString(
                                  "disaster_ghost_effect", 1, kEffectFrames, kFrameDelay, false)),
                              orv::CallFunc::create([this] { ghostHandEffectFinish(); })));
}

void GameDisasterObject::ghostHandEffectFinish() {
    if (curType_ != kGameDisasterGhost)
        return;
    LevelMonsterModel* model = monster();
    const int hands = model ? model->getMonsterAttackValue1() : 1;
    if (hands <= 0) {
        // No hand would land to restart the clock or to let the layer go.
        leaveWithoutAttack();
        return;
    }
    flyHand(kFirstHandTag, 0, orv::Point(200, 170), orv::Point(320, 255));
    // Values above 2 still send two hands. The second waits 0.5 s, so they land 1.3 s and 1.8 s
    // after this point.
    if (hands >= 2)
        flyHand(kSecondHandTag, 0.5f, orv::Point(450, 110), orv::Point(390, 255));
    ghostLevelScene();
}

void GameDisasterObject::flyHand(int tag, float wait, const orv::Point& control,
                                 const orv::Point& end) {
    orv::Sprite* hand = orv::Sprite::createWithSpriteFrameName("disaster_ghosthand.png");
    hand->setPosition(kHandStart);
    hand->setScale(kHandStartScale);
    addChild(hand, 2, tag);
    ++handsInFlight_;
    // With the first control point on the start, the hand sets off straight towards `control` and
    // then bends to `end`.
    orv::BezierConfig path;
    path.controlPoint1 = kHandStart;
    path.controlPoint2 = control;
    path.endPosition = end;
    hand->runAction(orv::Sequence::create({
        orv::DelayTime::create(wait),
        orv::Spawn::create(orv::ScaleTo::create(1.0f, kHandEndScale),
                           orv::BezierTo::create(1.0f, path)),
        orv::FadeOut::create(0.3f),
        orv::CallFunc::create([this, hand] { ghostHandFlyFinish(hand); }),
    }));
}

// Clears `showing_` at once, not after the fade, so touches pass while the picture is still
// fading. Either sprite may be null, since a type without a ghost also comes through here.
void GameDisasterObject::ghostLevelScene() {
    dim_->runAction(orv::FadeTo::create(1.0f, 0));
    if (ghost_)
        ghost_->runAction(orv::FadeOut::create(1.0f));
    if (ghostEffect_)
        ghostEffect_->runAction(orv::FadeOut::create(1.0f));
    showing_ = false;
}

void GameDisasterObject::ghostHandFlyFinish(orv::Node* hand) {
    // Read before the hand is removed, as the sprite may not outlive that. Tag 100 covers the
    // second slot, 101 the third.
    const int tag = hand ? hand->getTag() : -1;
    if (tag != kFirstHandTag && tag != kSecondHandTag)
        return;
    --handsInFlight_;
    hand->removeFromParent();
    GameManager* manager = game();
    FlopObject* flop = manager ? manager->getFlopObject() : nullptr;
    LevelMonsterModel* model = monster();
    if (flop && model && !manager->getGameEnd()) {
        // Covers the slot and restarts the clock.
        flop->affectSlotCardByGhostHand(tag == kFirstHandTag ? 1 : 2,
                                        static_cast<float>(model->getExactEffectExistTime()));
        return;
    }
    // Reached when nothing could be covered. If the game ends with two hands flying, the first
    // landing leaves the count at 1 and asks nothing; the second brings it to 0 and asks for
    // removal.
    if (handsInFlight_ == 0 && manager)
        manager->monsterDisappear();
}

void GameDisasterObject::hideMonster() {
    // A hand still in the air calls again once its own cover has gone.
    if (handsInFlight_ > 0)
        return;
    if (GameManager* manager = game())
        manager->monsterDisappear();
}

void GameDisasterObject::leaveWithoutAttack() {
    ghostLevelScene();
    if (GameManager* manager = game())
        manager->timeObjectResumeTime();
    // Waits as long as the fades in ghostLevelScene, then looks the manager up again, as it may be
    // gone by then.
    runAction(orv::Sequence::create(orv::DelayTime::create(1.0f), orv::CallFunc::create([] {
                                        if (GameManager* manager = game())
                                            manager->monsterDisappear();
                                    })));
}
