/*
 * Builds the energy part of the HUD once and afterwards redraws it from the user record.
 * updateSelf() rebuilds the hearts and then refreshes the extra count and the countdown; no energy
 * value is kept here, so a change in the record shows only after another refresh. The countdown
 * reports back through timerEnd(), which hands the event to UserManager and redraws nothing
 * itself.
 */
#include "Store/EnergyObject.h"

#include <algorithm>
#include <new>
#include <string>

#include "Store/UserHud.h"
#include "UserManager/UserManager.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/Sprite.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {
UserManager* user() {
    return UserManager::sharedUserManager();
}
}  // namespace

EnergyObject* EnergyObject::energyObject(UserHud* hud) {
    auto* part = new (std::nothrow) EnergyObject();
    if (part && part->initWithHud(hud)) {
        part->autorelease();
        return part;
    }
    delete part;
    return nullptr;
}

bool EnergyObject::initWithHud(UserHud* hud) {
    if (!Node::init())
        return false;
    hud_ = hud;
    addChild(orv::Sprite::createWithSpriteFrameName("energy_bg.png"));
    // The callback holds a plain pointer, so the HUD has to outlive the button.
    buyItem_ = orv::MenuItemSprite::create(orv::Sprite::createWithSpriteFrameName("hud_add.png"),
                                           orv::Sprite::createWithSpriteFrameName("hud_add.png"),
                                           [hud](orv::Ref*) { hud->clickBuyEnergyMenuCallBack(); });
    buyItem_->setPosition(-71, -2);
    orv::Menu* menu = orv::Menu::create({buyItem_});
    menu->setPosition(0, 0);
    addChild(menu, 2);
    extraLabel_ = orv::LabelAtlas::create("0", "CoinLabelAtlas.png", 32, 32, '+');
    extraLabel_->setAnchorPoint(orv::Point(0.5f, 0.5f));
    extraLabel_->setPosition(72, -4);
    extraLabel_->setScale(0.27f);
    addChild(extraLabel_, 1);
    timer_ = TimerLabel::timerLabel();
    timer_->setPosition(-34, -2);
    timer_->setTimerLabelDelegate(this);
    addChild(timer_, 1);
    hearts_ = orv::Node::create();
    hearts_->setPosition(2, 0);
    addChild(hearts_, 1);
    updateSelf();
    return true;
}

void EnergyObject::updateSelf() {
    updateEnergySprite();
    updateEnergyLabel();
}

int EnergyObject::getHeartCount() const {
    return static_cast<int>(hearts_->getChildren().size());
}

void EnergyObject::updateEnergySprite() {
    // hearts_ holds nothing but hearts, so it can be emptied wholesale and its child count serves
    // as getHeartCount().
    hearts_->removeAllChildren();
    // Clamped both ways: a record of -1 draws no heart and one of 8 draws 5.
    const int count = std::min(std::max(user()->userModelGetUserEnergy(), 0), kMostHearts);
    for (int i = 0; i < count; ++i) {
        orv::Sprite* heart = orv::Sprite::createWithSpriteFrameName("energy_heart.png");
        heart->setPosition(13.0f * static_cast<float>(i), -3);
        hearts_->addChild(heart);
    }
}

void EnergyObject::updateEnergyLabel() {
    extraLabel_->setString(std::to_string(user()->userModelGetUserExtraEnergyCount()));
    const int seconds = user()->userModelGetUserAddEnergyTimer();
    if (seconds < 1) {
        // At the maximum: nothing to count down, and no point is added.
        if (timer_->getTimerRunning()) {
            // With the delegate left in place, the stop could come back through timerEnd() and be
            // reported as a finished countdown.
            timer_->setTimerLabelDelegate(nullptr);
            timer_->timerEnd();
            timer_->setTimerLabelDelegate(this);
        }
        timer_->timeDefaultState();
        return;
    }
    // No running check is made on this path, so keeping a running countdown intact rests on
    // timerStart().
    timer_->timerStart(seconds);
}

void EnergyObject::timerEnd(TimerLabel* label) {
    static_cast<void>(label);
    user()->userHudEnergyObjectCompleteOneTimerCallBack();
}
