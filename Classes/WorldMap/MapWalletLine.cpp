/*
 * Shows coins and energy in one label and offers itself to the user manager as the HUD to refresh.
 * Registration follows the stage: onEnter takes the place if it is free, and onExit gives it up.
 */
#include "WorldMap/MapWalletLine.h"

#include <new>
#include <string>

#include "UserManager/UserManager.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/LabelTTF.h"

MapWalletLine* MapWalletLine::create() {
    return orv::createAutoreleased(new (std::nothrow) MapWalletLine(), &MapWalletLine::init);
}

bool MapWalletLine::init() {
    if (!Node::init())
        return false;
    label_ = orv::LabelTTF::create("", "Helvetica Bold", 14);
    label_->setColor(orv::Color3B(255, 240, 200));
    addChild(label_);
    updateSelf();
    return true;
}

void MapWalletLine::updateSelf() {
    UserManager* user = UserManager::sharedUserManager();
    label_->setString("金币 " + std::to_string(user->userModelGetUserCoin()) + "    体力 " +
                      std::to_string(user->userModelGetUserEnergy()) + " + " +
                      std::to_string(user->userModelGetUserExtraEnergyCount()));
}

void MapWalletLine::onEnter() {
    Node::onEnter();
    UserManager* user = UserManager::sharedUserManager();
    if (!user->isUserHudDisplay()) {
        user->setUserHud(this);
        registered_ = true;
    }
    // Reads the values again even when another HUD holds the place, since they may have changed
    // after init.
    updateSelf();
}

void MapWalletLine::onExit() {
    // Only the line that registered may clear the entry; otherwise leaving the stage would remove
    // another view's registration.
    if (registered_) {
        UserManager::sharedUserManager()->setUserHud(nullptr);
        registered_ = false;
    }
    Node::onExit();
}
