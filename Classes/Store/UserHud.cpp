/*
 * Builds the three balance displays, keeps the user manager pointed at the HUD on the stage, and
 * opens the store over itself. Each of the three click handlers goes through openStore(), which
 * holds the store in store_ until storeObjectClosed() clears it. A file-wide count of HUDs decides
 * when the shared atlas is loaded and dropped.
 */
#include "Store/UserHud.h"

#include <new>

#include "Store/EnergyObject.h"
#include "Store/HudBalanceObject.h"
#include "Store/StoreObject.h"
#include "Store/UserHudDelegate.h"
#include "UserManager/UserManager.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"

namespace {
const char* const kAtlas = "UserHud.plist";
int liveHuds = 0;
constexpr int kEnergyTab = 2;
constexpr int kCoinsTab = 1;
constexpr int kDiamondsTab = 3;
}  // namespace

UserHud* UserHud::userHud() {
    return orv::createAutoreleased(new (std::nothrow) UserHud(), &UserHud::init);
}

int UserHud::liveCount() {
    return liveHuds;
}

UserHud::~UserHud() {
    // A HUD whose Node::init() failed was never counted, so it must not lower the count.
    if (!counted_)
        return;
    // Leaving the stage cleared the registration already.
    if (--liveHuds == 0)
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kAtlas);
}

bool UserHud::init() {
    if (!Node::init())
        return false;
    if (liveHuds++ == 0)
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas);
    // Set before the children are made, so a HUD that fails below still gives its count back in
    // the destructor.
    counted_ = true;
    energy_ = EnergyObject::energyObject(this);
    coins_ = CoinObject::coinObject(this);
    diamonds_ = DiamondObject::diamondObject(this);
    if (!energy_ || !coins_ || !diamonds_)
        return false;
    energy_->setPosition(387, 305);
    coins_->setPosition(74, 303);
    diamonds_->setPosition(203, 303);
    addChild(energy_, 1);
    addChild(coins_, 1);
    addChild(diamonds_, 1);
    return true;
}

void UserHud::onEnter() {
    Node::onEnter();
    UserManager::sharedUserManager()->setUserHud(this);
    updateSelf();
}

void UserHud::onExit() {
    UserManager* user = UserManager::sharedUserManager();
    // If a newer HUD entered before this one left, the registration is the newer one's and must
    // stay.
    if (user->getUserHud() == this)
        user->setUserHud(nullptr);
    Node::onExit();
}

void UserHud::updateSelf() {
    energy_->updateSelf();
    coins_->updateSelf();
    diamonds_->updateSelf();
}

void UserHud::clickBuyEnergyMenuCallBack() {
    openStore(kEnergyTab);
}

void UserHud::clickBuyCoinMenuCallBack() {
    openStore(kCoinsTab);
}

void UserHud::clickBuyDiamondMenuCallBack() {
    openStore(kDiamondsTab);
}

void UserHud::openStore(int tab) {
    // A non-null store_ blocks a second store. When create() returns null store_ stays null, so
    // the next tap tries again.
    if (!btnValid_ || store_)
        return;
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
    store_ = StoreObject::create(tab);
    if (!store_)
        return;
    store_->setDelegate(this);
    store_->setPosition(0, 0);
    addChild(store_, 1000);
    store_->runAppearActionStart();
    if (delegate_)
        delegate_->userHudRegisterFirstReponser(this);
}

void UserHud::storeObjectClosed(StoreObject* store) {
    // Cleared before the delegates are told, so either of them may open a store again from its
    // callback.
    store_ = nullptr;
    if (storeDelegate_)
        storeDelegate_->storeObjectClosed(store);
    if (delegate_)
        delegate_->userHudResignedFirstReponser(this);
}
