/*
 * Draws a still card table from sprite frames and turns one card over when it is touched. init
 * loads the frames, builds the table and switches on touches, keys and the update for each frame.
 * onTouchBegan starts a flip by setting flipElapsed_ to 0, and update carries it on until it sets
 * the field back to -1. That field is both clock and state: negative means at rest, and a touch is
 * refused while it is not.
 */
#include "ShowcaseLayer.h"

#include <cstdio>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/scene/GradientLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/services/SpriteFrameCache.h"

using namespace orv;

namespace {

// The bundles stand where the game deals them: x = 35 + 68 i, the top card
// 100 points above the bundle's foot and each card below 8 points lower.
constexpr float kFlipSeconds = 0.25f;

std::string cardFrame(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "card_%d.png", number);
    return name;
}

}  // namespace

// When the layer cannot be made, the scene is returned without children.
Scene* ShowcaseLayer::scene() {
    Scene* scene = Scene::create();
    if (ShowcaseLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

ShowcaseLayer* ShowcaseLayer::create() {
    return orv::createAutoreleased(new (std::nothrow) ShowcaseLayer(), &ShowcaseLayer::init);
}

bool ShowcaseLayer::init() {
    if (!Layer::init())
        return false;
    // Both sheets must be loaded before buildTable, which looks its sprites up by frame name.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameCard.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameLayer.plist");
    // The order of -1 keeps the background behind the cards, which are added without an order of
    // their own.
    addChild(GradientLayer::create(Color4B(40, 110, 70, 255), Color4B(10, 45, 30, 255)), -1);
    buildTable();
    caption_ = LabelTTF::create("桌面预览：点一下翻开的牌", "Helvetica Bold", 14);
    caption_->setPosition(Point(130, 300));
    addChild(caption_);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

void ShowcaseLayer::buildTable() {
    for (int bundle = 0; bundle < 7; ++bundle) {
        // Gives depths of 2, 3, 4, 2, 3, 4 and 2 cards from left to right.
        const int depth = 2 + bundle % 3;
        // Counts down so that the lowest card is added first and the face-up one last, over the
        // others. In bundle 2 the four cards stand at x = 171 and y = 126, 134, 142 and 150, and
        // the top one shows card 15.
        for (int i = depth - 1; i >= 0; --i) {
            const bool top = i == 0;
            Sprite* card = Sprite::createWithSpriteFrameName(top ? cardFrame(1 + (bundle * 7) % 52)
                                                                 : std::string("card_back.png"));
            card->setPosition(Point(35 + 68.0f * bundle, 150 - 8.0f * i));
            addChild(card);
        }
    }
    Sprite* stock = Sprite::createWithSpriteFrameName("card_back.png");
    stock->setPosition(Point(180, 255));
    addChild(stock);
    for (int slot = 0; slot < 3; ++slot) {
        const Point at(260 + 70.0f * slot, 255);
        if (slot == 0) {
            flipping_ = Sprite::createWithSpriteFrameName(cardFrame(shownNumber_));
            flipping_->setPosition(at);
            addChild(flipping_);
            continue;
        }
        Sprite* lock = Sprite::createWithSpriteFrameName("winningcard_bg.png");
        lock->setPosition(at);
        Sprite* padlock = Sprite::createWithSpriteFrameName("winningcard_lock.png");
        // The padlock is a child of the slot's picture, so this point is measured within that
        // picture and not on the table.
        padlock->setPosition(Point(27.5f, 41.5f));
        lock->addChild(padlock);
        addChild(lock);
    }
}

bool ShowcaseLayer::onTouchBegan(Touch* touch) {
    // A flip under way cannot be started again, which would throw the card back to its first half.
    if (!flipping_ || flipElapsed_ >= 0)
        return false;
    if (!flipping_->boundingBox().containsPoint(touch->getLocation()))
        return false;
    flipElapsed_ = 0;
    return true;
}

void ShowcaseLayer::update(float dt) {
    if (flipElapsed_ < 0)
        return;
    flipElapsed_ += dt;
    const float t = flipElapsed_ / kFlipSeconds;
    // At the end the card is laid flat and unmirrored. A mirrored face turned by 180 degrees looks
    // the same, so the reset does not show.
    if (t >= 1) {
        flipping_->setAxisTurn(0);
        flipping_->setAxisTilt(0);
        flipping_->setFlipX(false);
        flipElapsed_ = -1;
        return;
    }
    // Halfway the face changes to the next card, mirrored so that it reads
    // right once the turn is done.
    if (t >= 0.5f && !flipping_->isFlipX()) {
        // Runs from 1 to 54 and round again: 53 gives 54, and 54 gives 1.
        shownNumber_ = shownNumber_ % 54 + 1;
        flipping_->setDisplayFrameWithName(cardFrame(shownNumber_));
        flipping_->setFlipX(true);
    }
    flipping_->setAxisTurn(180 * t);
    flipping_->setAxisTilt(20);
}

void ShowcaseLayer::keyBackClicked() {
    Director::getInstance()->end();
}
