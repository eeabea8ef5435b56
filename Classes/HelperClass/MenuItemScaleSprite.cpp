/*
 * Builds a button around one sprite and animates that sprite, not the item, on press and release.
 * Both go through one helper that replaces the running animation with a new scale and tint.
 */
#include "HelperClass/MenuItemScaleSprite.h"

#include <new>

#include "orv/actions/EaseElastic.h"
#include "orv/actions/ScaleTo.h"
#include "orv/actions/Spawn.h"
#include "orv/actions/TintTo.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Sprite.h"

namespace {
const orv::Color3B kPressedColor(166, 166, 166);
constexpr float kScaleSeconds = 0.8f;
constexpr float kTintSeconds = 0.5f;
}  // namespace

MenuItemScaleSprite* MenuItemScaleSprite::create(orv::Sprite* sprite, orv::Ref* target,
                                                 orv::SEL_MenuHandler selector) {
    return orv::createAutoreleased(new (std::nothrow) MenuItemScaleSprite(),
                                   &MenuItemScaleSprite::initWithSprite, sprite, target, selector);
}

bool MenuItemScaleSprite::initWithSprite(orv::Sprite* sprite, orv::Ref* target,
                                         orv::SEL_MenuHandler selector) {
    if (!sprite || !MenuItem::init())
        return false;
    setTarget(target, selector);
    setNormalSprite(sprite);
    return true;
}

void MenuItemScaleSprite::setNormalSprite(orv::Sprite* sprite) {
    // Setting the same sprite again must stop here, or it would be removed with cleanup and then
    // added back.
    if (sprite == normalSprite_)
        return;
    if (normalSprite_)
        removeChild(normalSprite_, true);
    normalSprite_ = sprite;
    if (!sprite)
        return;
    addChild(sprite);
    const orv::Size size = sprite->getContentSize();
    setContentSize(size);
    // The centre anchor makes the sprite shrink towards its middle. A 100 x 40 sprite sits at (50,
    // 20), and the item keeps its full size while the sprite is scaled.
    sprite->setAnchorPoint(orv::Point(0.5f, 0.5f));
    sprite->setPosition(size.width / 2, size.height / 2);
}

void MenuItemScaleSprite::selected() {
    MenuItem::selected();
    springTo(pressedScale_, kPressedColor);
}

void MenuItemScaleSprite::unselected() {
    MenuItem::unselected();
    springTo(1.0f, orv::Color3B::white());
}

void MenuItemScaleSprite::springTo(float scale, const orv::Color3B& color) {
    if (!normalSprite_)
        return;
    // Without this, a press still running would pull against the release over scale and colour.
    normalSprite_->stopAllActions();
    // Both run together; the tint settles after 0.5 s, while the spring goes on until 0.8 s.
    normalSprite_->runAction(
        orv::Spawn::create(orv::EaseElasticOut::create(orv::ScaleTo::create(kScaleSeconds, scale)),
                           orv::TintTo::create(kTintSeconds, color.r, color.g, color.b)));
}
