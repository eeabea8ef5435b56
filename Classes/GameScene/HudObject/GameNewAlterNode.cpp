#include "GameScene/HudObject/GameNewAlterNode.h"

#include <new>

#include "GameScene/HudObject/GameNewAlterNodeDelegate.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/widgets/Menu.h"

namespace {
constexpr const char* kSheet = "GameAlterFrames.plist";
constexpr const char* kSheetTexture = "GameAlterFrames.pvr.ccz";
constexpr float kElasticPeriod = 0.8f;
const orv::Point kConfirmPosition(0, -67);
int liveSheets = 0;

}  // namespace

GameNewAlterNode* GameNewAlterNode::create(const std::string& text,
                                           GameNewAlterNodeDelegate* delegate, int type) {
    return orv::createAutoreleased(new (std::nothrow) GameNewAlterNode(),
                                   &GameNewAlterNode::initWithText, text, delegate, type);
}

GameNewAlterNode::~GameNewAlterNode() {
    if (--liveSheets == 0) {
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
        orv::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
    }
}

bool GameNewAlterNode::initWithText(const std::string& text, GameNewAlterNodeDelegate* delegate,
                                    int type) {
    if (liveSheets++ == 0)
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (!Layer::init())
        return false;
    text_ = text;
    type_ = type;
    delegate_ = delegate;
    dim_ = orv::ColorLayer::create(orv::Color4B(0, 0, 0, 130), 480, 320);
    dim_->setVisible(false);
    addChild(dim_, -1);
    movingNode_ = orv::Node::create();
    movingNode_->setPosition(getRandomDisappearPosition());
    addChild(movingNode_, 0);
    movingNode_->addChild(orv::Sprite::createWithSpriteFrameName("gamealter_bg.png"), 0);
    label_ = orv::LabelTTF::create(text_, "Helvetica Bold", 15, orv::Size(140, 80),
                                   orv::TextHAlignment::Center, orv::TextVAlignment::Center);
    movingNode_->addChild(label_, 1);
    MenuItemScaleSprite* close = MenuItemScaleSprite::create(
        orv::Sprite::createWithSpriteFrameName("gamealter_close_btn.png"), this,
        orv_menu_selector(GameNewAlterNode::menuCallbackMethod));
    close->setPosition(85, 87);
    close->setTag(kCloseTag);
    MenuItemScaleSprite* confirm =
        MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName("gamealter_btn.png"),
                                    this, orv_menu_selector(GameNewAlterNode::menuCallbackMethod));
    confirm->setPosition(kConfirmPosition);
    confirm->setTag(kConfirmTag);
    orv::Menu* menu = orv::Menu::create({close, confirm});
    menu->setPosition(0, 0);
    menu->setTouchPriority(kMenuTouchPriority);
    movingNode_->addChild(menu, 2);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

orv::Point GameNewAlterNode::getRandomDisappearPosition() {
    switch (orv::random::arc4random() % 4) {
        case 0:
            return orv::Point(240, 450);
        case 1:
            return orv::Point(240, -150);
        case 2:
            return orv::Point(-150, 160);
        default:
            return orv::Point(600, 160);
    }
}

orv::Point GameNewAlterNode::getConfirmPosition() const {
    return movingNode_->convertToWorldSpace(kConfirmPosition);
}

void GameNewAlterNode::show(float delay) {
    runAppearActionStart(delay);
}

void GameNewAlterNode::runAppearActionStart(float delay) {
    appearing_ = true;
    const float wait = delay < 0 ? 0 : delay;
    // From here on the prompt claims every touch, in flight too: the engine's
    // dispatch stays on, so a pause that freezes the flight cannot leave the
    // whole screen deaf.
    runAction(orv::Sequence::create(orv::DelayTime::create(wait), orv::CallFunc::create([this] {
                                        claimTouches_ = true;
                                        dim_->setVisible(true);
                                        orv::AudioEngine::getInstance()->playEffect(
                                            "GameMusic/UI_Scene_In.mp3");
                                    })));
    movingNode_->runAction(orv::Sequence::create({
        orv::DelayTime::create(wait),
        orv::EaseElasticOut::create(orv::MoveTo::create(1.0f, orv::Point(240, 160)),
                                    kElasticPeriod),
        orv::CallFunc::create([this] { runAppearActionEnd(); }),
    }));
}

void GameNewAlterNode::runAppearActionEnd() {
    appearing_ = false;
    if (delegate_)
        delegate_->gameNewAlterNodeAppeared();
}

void GameNewAlterNode::menuCallbackMethod(orv::Ref* item) {
    static_cast<void>(item);
    if (appearing_ || disappearing_)
        return;
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
    runDisappearActionStart();
}

void GameNewAlterNode::runDisappearActionStart() {
    disappearing_ = true;
    runAction(orv::Sequence::create(orv::DelayTime::create(0.6f), orv::CallFunc::create([] {
                                        orv::AudioEngine::getInstance()->playEffect(
                                            "GameMusic/UI_Scene_Out.mp3");
                                    })));
    movingNode_->runAction(orv::Sequence::create(
        orv::EaseElasticIn::create(orv::MoveTo::create(1.0f, getRandomDisappearPosition()),
                                   kElasticPeriod),
        orv::CallFunc::create([this] { runDisappearActionEnd(); })));
}

void GameNewAlterNode::runDisappearActionEnd() {
    disappearing_ = false;
    claimTouches_ = false;
    if (delegate_)
        delegate_->gameNewAlterNodeDisappeared(type_, false, 0);
    removeFromParent();
}

bool GameNewAlterNode::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    // Hidden while the game is paused: the pause panel takes the touches.
    return claimTouches_ && isVisible();
}
