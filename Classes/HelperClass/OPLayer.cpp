/*
 * Sets up a layer whose curtain carries on from the state the user manager holds. Setup makes the
 * curtain, puts it at once into the arrival state, then either animates it to the opposite state
 * or reports the current one as reached. The virtual queries let a subclass choose both the state
 * and the animation.
 */
#include "HelperClass/OPLayer.h"

#include "HelperClass/LoadingSprite.h"
#include "UserManager/UserManager.h"

namespace {
const char* const kArrivalKey = "curtain.arrival";
}  // namespace

bool OPLayer::init() {
    return initOPLayer();
}

bool OPLayer::initOPLayer() {
    if (!Layer::init())
        return false;
    loadingSpriteInit();
    if (!loadingSprite_)
        return false;
    const bool animate = isNeedLoadingAnimation();
    if (isLoadingSpriteAppear()) {
        loadingSprite_->setAppear();
        // By default both queries agree, so a closed curtain opens with animation and an open one
        // just reports on the next frame.
        if (animate)
            loadingSprite_->runDisappearAnimationStart();
        else
            scheduleOnce([this](float) { loadingSpriteAppearAnimationEnd(); }, kArrivalKey, 0);
    } else {
        loadingSprite_->setDisappear();
        if (animate)
            loadingSprite_->runAppearAnimationStart();
        else
            scheduleOnce([this](float) { loadingSpriteDisappearAnimationEnd(); }, kArrivalKey, 0);
    }
    return true;
}

bool OPLayer::isLoadingSpriteAppear() {
    return UserManager::sharedUserManager()->getSceneExchangeLoadingSpriteIsAppear();
}

bool OPLayer::isNeedLoadingAnimation() {
    return UserManager::sharedUserManager()->getSceneExchangeLoadingSpriteIsAppear();
}

void OPLayer::loadingSpriteInit() {
    loadingSprite_ = LoadingSprite::createLoadingSprite();
    if (!loadingSprite_)
        return;
    loadingSprite_->setLoadingSpriteDelegate(this);
    addChild(loadingSprite_, kLoadingSpriteZOrder);
}

// Needs a successful initOPLayer(), as the pointer is not checked.
void OPLayer::runLoadingAppearAction() {
    loadingSprite_->runAppearAnimationStart();
}

void OPLayer::runLoadingDisappearAction() {
    loadingSprite_->runDisappearAnimationStart();
}
