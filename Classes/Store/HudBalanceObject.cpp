/*
 * Shows one number of the user record beside a buy button, with the coin and diamond variants
 * differing only in look and in two functions. create() stores the balance reader and builds the
 * children; updateSelf() calls the reader afresh, so the label changes only when it is called.
 */
#include "Store/HudBalanceObject.h"

#include <new>
#include <string>

#include "Store/UserHud.h"
#include "UserManager/UserManager.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/Sprite.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

HudBalanceObject* HudBalanceObject::create(UserHud* hud, const Look& look,
                                           std::function<int()> balance,
                                           std::function<void()> buy) {
    auto* part = new (std::nothrow) HudBalanceObject();
    if (!part || !part->init()) {
        delete part;
        return nullptr;
    }
    part->autorelease();
    part->hud_ = hud;
    part->balance_ = std::move(balance);
    part->addChild(orv::Sprite::createWithSpriteFrameName(look.background));
    // buy is copied into the button's callback and called there without a test, so it must hold a
    // target.
    part->buyItem_ = orv::MenuItemSprite::create(
        orv::Sprite::createWithSpriteFrameName("hud_add.png"),
        orv::Sprite::createWithSpriteFrameName("hud_add.png"), [buy](orv::Ref*) { buy(); });
    part->buyItem_->setPosition(look.addButton);
    orv::Menu* menu = orv::Menu::create({part->buyItem_});
    menu->setPosition(0, 0);
    part->addChild(menu, 2);
    part->label_ = orv::LabelAtlas::create("0", "CoinLabelAtlas.png", 32, 32, '+');
    // Anchored at its right edge, so a longer balance grows to the left, away from the add button
    // (for coins, right edge at 44 and button at 56).
    part->label_->setAnchorPoint(orv::Point(1.0f, 0.5f));
    part->label_->setPosition(look.label);
    part->label_->setScale(0.3f);
    part->addChild(part->label_, 1);
    // Comes last because it needs both label_ and balance_ to be set.
    part->updateSelf();
    return part;
}

void HudBalanceObject::updateSelf() {
    label_->setString(std::to_string(balance_ ? balance_() : 0));
}

namespace CoinObject {
HudBalanceObject* coinObject(UserHud* hud) {
    return HudBalanceObject::create(
        hud, {"coin_bg.png", orv::Point(56, 0), orv::Point(44, 0)},
        [] { return UserManager::sharedUserManager()->userModelGetUserCoin(); },
        [hud] { hud->clickBuyCoinMenuCallBack(); });
}
}  // namespace CoinObject

namespace DiamondObject {
HudBalanceObject* diamondObject(UserHud* hud) {
    return HudBalanceObject::create(
        hud, {"diamond_bg.png", orv::Point(40, -1), orv::Point(27, 0)},
        [] { return UserManager::sharedUserManager()->userModelGetUserDiamond(); },
        [hud] { hud->clickBuyDiamondMenuCallBack(); });
}
}  // namespace DiamondObject
