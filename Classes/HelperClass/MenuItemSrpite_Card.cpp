/*
 * Plays a looping circle animation over a menu button while it is held. A press builds whatever
 * part of the effect is missing and starts it, a release hides it but keeps it for the next press,
 * and an activation also gives up the animation. The frames come from a sheet shared by all items
 * and counted by their constructor and destructor.
 */
#include "HelperClass/MenuItemSrpite_Card.h"

#include <new>

#include "HelperClass/AnimationStrong.h"
#include "orv/actions/Animate.h"
#include "orv/actions/RepeatForever.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Sprite.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"

const char* const MenuItemSrpite_Card::kEffectFrames = "BtnEffectFrames.plist";
const char* const MenuItemSrpite_Card::kEffectTexture = "BtnEffectFrames.pvr.ccz";
int MenuItemSrpite_Card::liveCount_ = 0;

namespace {
constexpr int kEffectFrameCount = 6;
constexpr float kEffectFrameDelay = 1.0f / 6.0f;
const orv::Point kLabelFramePosition(45.5f, 17.5f);
}  // namespace

MenuItemSrpite_Card::MenuItemSrpite_Card() {
    // The old count is tested, so only the step from 0 to 1 loads the sheet. Counting here rather
    // than in create() also covers an item whose initialisation fails, since its destructor takes
    // the count back.
    if (liveCount_++ == 0)
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kEffectFrames);
}

MenuItemSrpite_Card::~MenuItemSrpite_Card() {
    // The action goes first, before the frames it plays may be unloaded below.
    releaseEffectAction();
    if (--liveCount_ == 0) {
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kEffectFrames);
        orv::TextureCache::getInstance()->removeTextureForKey(kEffectTexture);
    }
}

MenuItemSrpite_Card* MenuItemSrpite_Card::create(orv::Node* normal, orv::Node* selected,
                                                 orv::Ref* target, orv::SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSrpite_Card* MenuItemSrpite_Card::create(orv::Node* normal, orv::Node* selected,
                                                 orv::Node* disabled, orv::Ref* target,
                                                 orv::SEL_MenuHandler selector) {
    return orv::createAutoreleased(
        new (std::nothrow) MenuItemSrpite_Card(), [&](MenuItemSrpite_Card* item) {
            if (!item->initWithImages(normal, selected, disabled, orv::MenuCallback()))
                return false;
            item->setTarget(target, selector);
            return true;
        });
}

MenuItemSrpite_Card* MenuItemSrpite_Card::create(const std::string& frameName, orv::Ref* target,
                                                 orv::SEL_MenuHandler selector) {
    MenuItemSrpite_Card* item = create(
        orv::Sprite::createWithSpriteFrameName("pausenode_buttonbg.png"),
        orv::Sprite::createWithSpriteFrameName("pausenode_buttonbg_high.png"), target, selector);
    if (!item)
        return nullptr;
    // Without a label sprite the button is still returned, just bare. The label's z-order 2 keeps
    // it above the effect sprite, which is added at 1.
    if (orv::Sprite* label = orv::Sprite::createWithSpriteFrameName(frameName)) {
        label->setPosition(kLabelFramePosition);
        item->addChild(label, 2);
    }
    return item;
}

void MenuItemSrpite_Card::selected() {
    buildEffect();
    if (effectSprite_) {
        effectSprite_->setVisible(true);
        // The same retained action is used for every press, so it has to be stopped before it is
        // run again.
        effectSprite_->stopAllActions();
        if (effectAction_)
            effectSprite_->runAction(effectAction_);
    }
    MenuItemSprite::selected();
}

void MenuItemSrpite_Card::unselected() {
    if (effectSprite_) {
        effectSprite_->stopAllActions();
        effectSprite_->setVisible(false);
    }
    MenuItemSprite::unselected();
}

void MenuItemSrpite_Card::activate() {
    // Nothing in this class clears the flag, so it stays true after the first activation.
    activated_ = true;
    // Must come before the sprite's actions are stopped and the callback runs; the next press
    // builds a new animation.
    releaseEffectAction();
    if (effectSprite_) {
        effectSprite_->stopAllActions();
        effectSprite_->setVisible(false);
    }
    MenuItemSprite::activate();
}

// The sprite is made on the first press; the animation again after an
// activation released it.
void MenuItemSrpite_Card::buildEffect() {
    if (!effectSprite_) {
        effectSprite_ = orv::Sprite::createWithSpriteFrameName("btn_circle_1.png");
        if (!effectSprite_)
            return;
        const orv::Size size = getContentSize();
        effectSprite_->setPosition(size.width / 2, size.height / 2);
        addChild(effectSprite_, 1);
    }
    if (effectAction_)
        return;
    // Six frames at a sixth of a second each make one loop last about one second.
    AnimationStrong* frames = AnimationStrong::animationWithFrameString(
        "btn_circle", 1, kEffectFrameCount, kEffectFrameDelay, false);
    effectAction_ = orv::RepeatForever::create(orv::Animate::create(frames));
    // Keeps the action alive between presses, when stopAllActions() has dropped it from the
    // sprite. releaseEffectAction() balances this.
    effectAction_->retain();
}

// Can be called repeatedly, as the pointer is cleared after the release; the destructor relies on
// this after an activation.
void MenuItemSrpite_Card::releaseEffectAction() {
    if (!effectAction_)
        return;
    if (effectSprite_)
        effectSprite_->stopAction(effectAction_);
    effectAction_->release();
    effectAction_ = nullptr;
}
