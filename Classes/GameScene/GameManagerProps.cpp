// The controller's calls into the props bar (PropsGameObject) and the
// extra-props offer (AdditionalPropsObject): the props hidden in the bundles
// at the start, the grenade and detonator buttons fired from the bar, and
// the offer made once per game when time or cards run out.

#include <cstdint>
#include <string>
#include <vector>

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/Card.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/GamePropsItem.h"
#include "GameScene/GameObject/GrenadeBlastWindow.h"
#include "GameScene/GameObject/PropsGameObject.h"
#include "GameScene/HudObject/AdditionalPropsObject.h"
#include "GameScene/HudObject/GameHudObject.h"
#include "HelperClass/NodeStrong.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "orv/base/Array.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"
#include "orv/platform/Random.h"

namespace {

constexpr int kPropsBarZOrder = 2;
constexpr int kOfferZOrder = 1000;
// The grenade's blasts follow one another this far apart.
constexpr float kGrenadeStep = 0.3f;
constexpr int kPropsTagGrenade = 1;
constexpr int kPropsTagDetonator = 2;

UserManager* user() {
    return UserManager::sharedUserManager();
}

PropsModel* propsModel(int tag) {
    return user()->userModelGetUserPropsModel(tag);
}

}  // namespace

void GameManager::propsGameObjectInit() {
    if (!gameLayer_)
        return;
    PropsGameObject* bar = PropsGameObject::propsGameObject();
    if (!bar)
        return;
    bar->setPosition(0, 0);
    gameLayer_->addChild(bar, kPropsBarZOrder);
    setPropsGameObject(bar);
}

void GameManager::propsGameObjectRunAppearActionStart(float delay) {
    if (propsGameObject_)
        propsGameObject_->runAppearActionStart(delay);
}

void GameManager::propsGameObjectRunDisappearActionStart(float delay) {
    if (propsGameObject_)
        propsGameObject_->runDisappearActionStart(delay);
}

bool GameManager::propsGameObjectContainsTouch(orv::Touch* touch) const {
    return propsGameObject_ && propsGameObject_->containsTouchLocation(touch);
}

void GameManager::propsGameObjectHandleTouch(orv::Touch* touch) {
    if (propsGameObject_)
        propsGameObjectLaunchPropsItem(propsGameObject_->getPropsItem(touch));
}

void GameManager::propsGameObjectShowGameProps(int flag, int data, float y) {
    if (propsGameObject_)
        propsGameObject_->showGameProps(flag, data, y);
}

void GameManager::propsGameObjectLaunchPropsItem(GamePropsItem* item) {
    if (!propsGameObject_)
        return;
    if (!item) {
        // A touch that began on a button and ended beside it fires the first
        // button that shows; one still under its card stays hidden.
        for (orv::Ref* object : *propsGameObject_->getPropsArray()) {
            auto* candidate = static_cast<GamePropsItem*>(object);
            if (candidate->isVisible()) {
                item = candidate;
                break;
            }
        }
        if (!item)
            return;
    }
    // Kept while it leaves the bar.
    orv::RefPtr<GamePropsItem> fired(item);
    const int func = item->getPropsFunc();
    const int index = item->getCurIndex();
    const int bundleIndex = item->getBundleObjectIndex();
    propsGameObject_->removePropsItem(func, index);
    if (func == kCardFunctionGrenade) {
        PropsModel* grenade = propsModel(kPropsTagGrenade);
        propsGameObjectLaunchGrenade(bundleIndex, grenade ? grenade->getPropsParam1() : 0);
    } else if (func == kCardFunctionBomb) {
        PropsModel* detonator = propsModel(kPropsTagDetonator);
        const int cards = !detonator   ? 0
                          : index == 0 ? detonator->getPropsParam1()
                                       : detonator->getPropsParam2();
        propsGameObjectLaunchDetonator(bundleIndex, cards);
    }
}

void GameManager::propsGameObjectLaunchGrenade(int bundleIndex, int count) {
    commonInterfaceHandleUserTouch(false);
    tipObjectClearTipCard();
    tipObjectPause();
    std::vector<int> columns;
    orv::Array* open = bundleObjectCanCollectionAllIndex(false);
    for (orv::Ref* object : *open)
        columns.push_back(std::stoi(static_cast<orv::String*>(object)->getCString()));
    int blasts = 0;
    for (int column : grenadeBlastColumns(columns, bundleIndex, count)) {
        BundleObject* bundle = bundleObjectForBundleIndex(column);
        // A bundle still moving is passed over, and takes no turn.
        if (!bundle || !bundle->canRunExplodeAction())
            continue;
        bundle->runBundleExplodeTopCardStart(static_cast<float>(blasts) * kGrenadeStep);
        ++blasts;
    }
    const float settle = static_cast<float>(blasts) * kGrenadeStep;
    if (gameHudObject_) {
        gameHudObject_->runHandleUserTouchEnableActionStart(settle, true);
        gameHudObject_->runHandleTipObjectEnableActionStart(settle, true);
        return;
    }
    runAfter(settle, [this] {
        if (!user()->gameModelGetGameEndCleanResourceState())
            commonInterfaceHandleUserTouch(true);
        tipObjectResume();
    });
}

void GameManager::propsGameObjectLaunchDetonator(int bundleIndex, int cards) {
    if (bundleIndex < 0 || bundleIndex >= kBundleCount)
        return;
    BundleObject* bundle = bundleObjectForBundleIndex(bundleIndex);
    if (!bundle)
        return;
    // More cards than the detonator's power: it stops there; otherwise the
    // bundle is cleared.
    if (bundle->getCurCardCount() > cards)
        bundle->setExplodeCardsNum(cards);
    bundle->runBundleExplodeAllCardStart(0);
}

// --- the extra-props offer -----------------------------------------------------------------

void GameManager::additionalPropsObjectInit() {
    if (!gameLayer_)
        return;
    AdditionalPropsObject* offer = AdditionalPropsObject::additionalPropsObject();
    if (!offer)
        return;
    gameLayer_->addChild(offer, kOfferZOrder);
    setAdditionalPropsObject(offer);
}

bool GameManager::addtionalPropsObjectCanUse() const {
    // Offered once per game, and only by an offer that exists.
    return additionalPropsObject_ &&
           !UserManager::sharedUserManager()->gameModelGetGameUseAdditionalProps();
}

void GameManager::additionalPropsObjectAppear(int type) {
    if (!additionalPropsObject_)
        return;
    gameStatePause();
    user()->gameModelSetGameUseAdditionalProps(true);
    // The game stands still behind the offer; the offer itself moves.
    NodeStrong::resumeSchedulerAndActionsRecursive(additionalPropsObject_);
    additionalPropsObject_->runAppearActionStart(type);
}

void GameManager::additionalPropsObjectDisappearCallBack(int tag) {
    user()->gameModelSetGameUseAdditionalPropsTag(tag);
    const int amount = tag >= 0 ? user()->userModelGetAdditionalPropsContentCount(tag) : 0;
    if (tag == AdditionalPropsObject::kTimeSmall || tag == AdditionalPropsObject::kTimeLarge) {
        timeObjectAddTime(amount);
    } else if (tag == AdditionalPropsObject::kCardsOneJoker ||
               tag == AdditionalPropsObject::kCardsTwoJokers) {
        orv::Array* kinds = UserManager::commonInterfaceCardObjectRandomCardsArray(amount);
        const auto count = static_cast<std::uint32_t>(kinds->count());
        const std::uint32_t jokers = tag == AdditionalPropsObject::kCardsOneJoker ? 1 : 2;
        if (count > 0) {
            const std::uint32_t first = orv::random::arc4random() % count;
            kinds->replaceObjectAtIndex(first, orv::String::create("14"));
            if (jokers == 2 && count > 1) {
                std::uint32_t second = first;
                while (second == first)
                    second = orv::random::arc4random() % count;
                kinds->replaceObjectAtIndex(second, orv::String::create("14"));
            }
        }
        if (flopObject_)
            flopObject_->insertCards(kinds);
    }
    gameStateResume();
}

int GameManager::additionalCardsObjectGetRemainCardsCount() const {
    // Extra cards bought from the offer go into the stock itself, so no
    // separate pile is ever left to deal.
    return 0;
}
